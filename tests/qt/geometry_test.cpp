// What Qt adds to the kit contract's drawing: fixed frames with their title-bar boxes, the
// widgets' parents and fonts, and labels on the dialog face.
#include "tests/qt/driver.h"

#include <QApplication>
#include <QCursor>
#include <gtest/gtest.h>

namespace vantrel::qt::testing {
namespace {

// The four window definitions the frame test walks, each opened in a kit of its own.
const ui::Window* const windows[] = {&ui::mainwindow(), &ui::librarywindow(), &ui::gamewindow(),
                                     &ui::resultswindow()};

// Timers, file dialogs and stores are the kinds the test expects to have no widget: controlof must
// give null for them.
bool visual(const ui::Control& control) {
    return control.kind != ui::Kind::timer && control.kind != ui::Kind::filedialog &&
           control.kind != ui::Kind::store;
}

TEST(QtGeometry, FramesAreFixedAndWidgetsHaveTheirParentsAndFonts) {
    for (const ui::Window* definition : windows) {
        SCOPED_TRACE(std::string(definition->id));
        QtKit kit;
        kit.open(*definition, {});
        QWidget* frame = frameof(kit, *definition);
        ASSERT_NE(frame, nullptr);
        // Equal minimum and maximum sizes are what keep the frame fixed, so it cannot be resized
        // by dragging.
        EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
        // The minimize box follows each definition's minimizebox, while the next check expects no
        // window to have a maximize box.
        EXPECT_EQ(frame->windowFlags().testFlag(Qt::WindowMinimizeButtonHint),
                  definition->minimizebox);
        EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        for (const ui::Control& control : definition->controls) {
            SCOPED_TRACE(std::string(control.name));
            QWidget* widget = controlof(kit, *definition, control.name);
            if (!visual(control)) {
                EXPECT_EQ(widget, nullptr);
                continue;
            }
            ASSERT_NE(widget, nullptr);
            // A control with an empty parent name sits straight on the frame; otherwise its
            // widget's parent must be the widget of the control it names.
            QWidget* parent =
                control.parent.empty() ? frame : controlof(kit, *definition, control.parent);
            EXPECT_EQ(widget->parentWidget(), parent);
            // Fonts are only checked where the definition names a face; for an empty face the
            // kit's default font is not compared.
            if (!control.font.face.empty()) {
                EXPECT_EQ(widget->font().pixelSize(), control.font.pixels);
                EXPECT_EQ(widget->font().bold(), control.font.bold);
            }
        }
        kit.quit(0);
    }
}

TEST(QtGeometry, LabelsWithoutAColourShowTheDialogFaceEvenOnTheWhiteGameWindow) {
    QtKit kit;
    kit.open(ui::gamewindow(), {});
    QWidget* label = controlas<QWidget>(kit, ui::gamewindow(), "daojishi1");
    const QImage shot = label->grab().toImage();
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Window);
    // Pixel (1,1) is just inside the corner, away from the text: a label without a colour of its
    // own must show the palette's window colour there, while the word label shows white.
    EXPECT_EQ(shot.pixelColor(1, 1), face);
    QWidget* word = controlas<QWidget>(kit, ui::gamewindow(), "xianshibiaoqian");
    EXPECT_EQ(word->grab().toImage().pixelColor(1, 1), QColor(Qt::white));
}

} // namespace
} // namespace vantrel::qt::testing
