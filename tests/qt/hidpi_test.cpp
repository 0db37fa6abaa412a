// The windows on a scaled screen (run at the scale QT_SCALE_FACTOR gives, 1 to 2): no label
// shows less of its text than it would with room to spare, and pictures drawn larger than they
// are come out smooth.
#include "kit/qt/labelbox.h"
#include "kit/qt/picturebox.h"
#include "tests/qt/driver.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vantrel::qt::testing {
namespace {

const ui::Window* const windows[] = {
    &ui::mainwindow(),    &ui::librarywindow(), &ui::gamewindow(),      &ui::resultswindow(),
    &ui::optionswindow(), &ui::matchwindow(),   &ui::scoreboardwindow()};

// The pixels of text: those unlike the picture's commonest colour, inside the label's border.
int ink(const QImage& shot, ui::Border border) {
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb background = 0;
    int most = 0;
    for (auto each = counts.cbegin(); each != counts.cend(); ++each) {
        if (each.value() > most) {
            most = each.value();
            background = each.key();
        }
    }
    const int width = border == ui::Border::none ? 0 : border == ui::Border::single ? 1 : 2;
    const int edge = static_cast<int>(std::ceil(width * shot.devicePixelRatio()));
    int found = 0;
    for (int y = edge; y < image.height() - edge; ++y) {
        for (int x = edge; x < image.width() - edge; ++x) {
            found += image.pixel(x, y) != background;
        }
    }
    return found;
}

TEST(QtScaled, NoLabelShowsLessThanItsWholeText) {
    QtKit kit;
    for (const ui::Window* definition : windows) {
        kit.open(*definition, {});
        // The kit's own widgets carry no type of their own for Qt to tell them by.
        for (QWidget* widget : frameof(kit, *definition)->findChildren<QWidget*>()) {
            auto* label = dynamic_cast<LabelBox*>(widget);
            if (!label || label->caption().trimmed().isEmpty()) {
                continue;
            }
            const std::string name = label->objectName().toStdString();
            // The same label with room to spare: three times as wide and as high.
            LabelBox roomy(*ui::findcontrol(*definition, name), nullptr);
            roomy.setFont(label->font());
            roomy.setcaption(label->caption());
            roomy.resize(label->size() * 3);
            const ui::Border border = ui::findcontrol(*definition, name)->border;
            const int shown = ink(label->grab().toImage(), border);
            const int whole = ink(roomy.grab().toImage(), border);
            // Drawn in other places, the same strokes differ a little at their edges.
            EXPECT_GE(shown, whole * 98 / 100)
                << definition->id << "." << name << " \"" << label->caption().toStdString()
                << "\" at " << qApp->devicePixelRatio();
        }
        kit.find(*definition)->destroy();
    }
}

// Lines that fit are drawn one below the other, not all on the first line's place.
TEST(QtScaled, WrappedLinesThatFitStandOneBelowTheOther) {
    const ui::Control control{.name = "shuoming",
                              .kind = ui::Kind::label,
                              .width = 120,
                              .height = 50,
                              .text = "比赛中用翻页笔的“下一页”开始下一组。",
                              .wordwrap = true};
    LabelBox label(control, nullptr);
    label.resize(120, 50);
    const QImage shot = label.grab().toImage();
    // Two lines of the label's type take less than its height: the second in the lower half.
    const int lower =
        ink(shot.copy(0, shot.height() / 2, shot.width(), shot.height() / 2), ui::Border::none);
    EXPECT_GT(lower, 0) << "the second line is not below the first";
}

// A picture drawn twice its size by repeating each pixel is made of 2x2 blocks of one colour;
// drawn smoothly, most blocks on its strokes and edges are not.
TEST(QtScaled, PicturesDrawnLargerAreSmooth) {
    if (qApp->devicePixelRatio() != 2.0) {
        GTEST_SKIP() << "at scale 2 only";
    }
    QtKit kit;
    kit.open(ui::mainwindow(), {});
    QTest::qWait(200); // the animated ones' first frame
    int pictures = 0;
    for (QWidget* widget : frameof(kit, ui::mainwindow())->findChildren<QWidget*>()) {
        auto* picture = dynamic_cast<PictureBox*>(widget);
        if (!picture ||
            ui::findcontrol(ui::mainwindow(), picture->objectName().toStdString())->picture ==
                ui::Picture::none) {
            continue;
        }
        const QImage image = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int blocks = 0;
        int uniform = 0;
        for (int y = 0; y + 1 < image.height(); y += 2) {
            for (int x = 0; x + 1 < image.width(); x += 2) {
                const QRgb corner = image.pixel(x, y);
                const bool one = image.pixel(x + 1, y) == corner &&
                                 image.pixel(x, y + 1) == corner &&
                                 image.pixel(x + 1, y + 1) == corner;
                // Flat areas say nothing either way.
                if (one && x + 2 < image.width() && image.pixel(x + 2, y) == corner) {
                    continue;
                }
                ++blocks;
                uniform += one;
            }
        }
        ++pictures;
        ASSERT_GT(blocks, 0) << picture->objectName().toStdString();
        EXPECT_LT(uniform, blocks / 2) << picture->objectName().toStdString();
    }
    EXPECT_GT(pictures, 0);
}

} // namespace
} // namespace vantrel::qt::testing
