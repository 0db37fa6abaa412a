// The program's type on real widgets: every bold text in a face with a real bold, the game
// word's strokes measured against the regular face, and a word too wide for its label drawn
// smaller instead of cut.
#include "kit/qt/labelbox.h"
#include "tests/qt/driver.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace vantrel::qt::testing {
namespace {

bool dark(QRgb pixel) {
    return qGray(pixel) < 128;
}

// The longest run of dark pixels down the column through the middle of the picture: the
// thickness of a horizontal stroke there.
int stroke(const QImage& shot) {
    const int x = shot.width() / 2;
    int longest = 0;
    int run = 0;
    for (int y = 0; y < shot.height(); ++y) {
        run = dark(shot.pixel(x, y)) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The first and last columns with a dark pixel, or {-1, -1}.
std::pair<int, int> inkcolumns(const QImage& shot) {
    std::pair<int, int> found{-1, -1};
    for (int x = 0; x < shot.width(); ++x) {
        for (int y = 0; y < shot.height(); ++y) {
            if (dark(shot.pixel(x, y))) {
                found.first = found.first < 0 ? x : found.first;
                found.second = x;
                break;
            }
        }
    }
    return found;
}

TEST(QtType, EveryBoldTextOfTheFourWindowsHasARealBoldFace) {
    for (const ui::Window* definition :
         {&ui::mainwindow(), &ui::librarywindow(), &ui::gamewindow(), &ui::resultswindow()}) {
        QtKit kit;
        kit.open(*definition, {});
        for (const ui::Control& control : definition->controls) {
            if (!control.font.bold) {
                continue;
            }
            SCOPED_TRACE(std::string(definition->id) + "." + std::string(control.name));
            const QFontInfo face(controlof(kit, *definition, control.name)->font());
            EXPECT_EQ(face.styleName(), "Bold") << face.family().toStdString();
            EXPECT_EQ(face.pixelSize(), control.font.pixels);
        }
        kit.quit(0);
    }
}

TEST(QtType, TheGameWordIsDrawnWithThickerStrokesThanTheRegularFace) {
    QtKit kit;
    kit.open(ui::gamewindow(), {});
    Window& game = *kit.find(ui::gamewindow());
    auto* word = controlas<LabelBox>(kit, ui::gamewindow(), "xianshibiaoqian");
    ui::Control regular = *ui::findcontrol(ui::gamewindow(), "xianshibiaoqian");
    regular.font.bold = false;
    LabelBox plain(regular, nullptr);
    plain.resize(word->size());

    // "一" is one horizontal stroke across the middle.
    game.settext("xianshibiaoqian", "一"_t);
    plain.setcaption(QStringLiteral("一"));
    const int bold = stroke(word->grab().toImage());
    const int thin = stroke(plain.grab().toImage());
    EXPECT_GT(thin, 5);
    EXPECT_GE(bold, thin * 14 / 10) << "bold " << bold << " px, regular " << thin << " px";

    // The word above its regular rendering, to look at.
    game.settext("xianshibiaoqian", "猜词游戏"_t);
    plain.setcaption(QStringLiteral("猜词游戏"));
    QImage both(word->width(), word->height() * 2, QImage::Format_RGB32);
    QPainter painter(&both);
    painter.drawImage(0, 0, word->grab().toImage());
    painter.drawImage(0, word->height(), plain.grab().toImage());
    painter.end();
    QDir().mkpath(SCREENSHOTS);
    EXPECT_TRUE(both.save(QString(SCREENSHOTS) + "/word-bold-and-regular.png"));
    kit.quit(0);
}

TEST(QtType, AWordTooWideForTheGameLabelIsDrawnSmallerInTheSameFace) {
    struct Case {
        const char* word;
        bool fits; // at the defined 200 pixels
    };
    const Case cases[] = {
        {"苹果", true},
        {"一心一意", true},
        {"五个字词语", false},
        {"六个字的词语", false},
        {"十个字的词语十个字的", false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", false},
    };
    QtKit kit;
    kit.open(ui::gamewindow(), {});
    Window& game = *kit.find(ui::gamewindow());
    auto* label = controlas<LabelBox>(kit, ui::gamewindow(), "xianshibiaoqian");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.word);
        const QString word = QString::fromUtf8(test.word);
        const QFont fitted = fittedfont(label->font(), word, label->width());
        EXPECT_EQ(fitted.family(), label->font().family());
        EXPECT_EQ(fitted.bold(), label->font().bold());
        EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(word), label->width());
        if (test.fits) {
            EXPECT_EQ(fitted.pixelSize(), 200);
        } else {
            EXPECT_LT(fitted.pixelSize(), 200);
            // The largest that fits: one pixel more would not.
            QFont larger = fitted;
            larger.setPixelSize(fitted.pixelSize() + 1);
            EXPECT_GT(QFontMetrics(larger).horizontalAdvance(word), label->width());
        }
        // Drawn, no stroke touches either edge of the label.
        game.settext("xianshibiaoqian", fromutf8(test.word));
        const auto [left, right] = inkcolumns(label->grab().toImage());
        EXPECT_GT(left, 0);
        EXPECT_LT(right, label->width() - 1);
        if (!test.fits) {
            // Centred: the margins differ by a few pixels at most.
            EXPECT_NEAR(left, label->width() - 1 - right, 12);
        }
    }
    kit.quit(0);
}

} // namespace
} // namespace vantrel::qt::testing
