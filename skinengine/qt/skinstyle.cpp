/*
 * Turns a skin into the two things the Qt engine gives the application: a palette for what the
 * style paints by itself, and a style sheet whose placeholders are replaced with the skin's
 * colours and corner radius. skinpalette sets the faces, edges, highlight and tooltip colours
 * alike in all three colour groups, then the text colours per group. skinstylesheet keeps one
 * template for the process and fills a copy on each call through fill, which looks up every key of
 * skincolours, so the skin must carry each of them, as a skin that parseskin accepted does.
 */
#include "skinengine/qt/skinstyle.h"

#include <QColor>

namespace vantrel::skinengine {

namespace {

QColor qcolour(ui::Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The style sheet below names colours by key, as "{face}"; each becomes its colour.
QString fill(QString sheet, const Skin& skin) {
    // Each key's placeholder becomes the colour's "#rrggbb" name: with face at (240, 240, 240),
    // every "{face}" turns into "#f0f0f0". "{header}" leaves "{headerend}" alone, because the
    // closing brace is part of what is matched, and the sheet's own rule braces never sit directly
    // around a key.
    for (const std::string_view key : skincolours()) {
        // A string_view need not end in a terminator, so its length is passed along with its data.
        const QString name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
        sheet.replace(QLatin1Char('{') + name + QLatin1Char('}'), qcolour(skin.colour(key)).name());
    }
    // The radius is no colour key and is replaced last: a radius of 4 turns "border-radius:
    // {radius}px" into "border-radius: 4px".
    return sheet.replace(QStringLiteral("{radius}"), QString::number(skin.radius));
}

} // namespace

QPalette skinpalette(const Skin& skin) {
    QPalette palette;
    const QColor face = qcolour(skin.colour("face"));
    const QColor text = qcolour(skin.colour("text"));
    const QColor light = qcolour(skin.colour("light"));
    const QColor shadow = qcolour(skin.colour("shadow"));
    // All three groups get the same faces, so inactive windows and disabled widgets keep the
    // skin's colours instead of the default palette's.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::Light, light);
        // The in-between shades come from the skin's two edge colours: darker(106) divides the
        // value by 1.06, so a light of value 255 gives a midlight of 240.
        palette.setColor(group, QPalette::Midlight, light.darker(106));
        palette.setColor(group, QPalette::Mid, shadow.lighter(120));
        palette.setColor(group, QPalette::Dark, shadow);
        palette.setColor(group, QPalette::Shadow, shadow.darker(160));
        // A white base matches the style sheet's white edit, combo and list fields.
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::AlternateBase, face.lighter(104));
        palette.setColor(group, QPalette::Highlight, qcolour(skin.colour("highlight")));
        palette.setColor(group, QPalette::HighlightedText, qcolour(skin.colour("highlighttext")));
        palette.setColor(group, QPalette::ToolTipBase, light);
        palette.setColor(group, QPalette::ToolTipText, text);
    }
    // Text colours for enabled widgets only; the disabled group gets shadow below, which also
    // matches the sheet's disabled buttons.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::ButtonText, text);
        // Field text is black, as it always stands on the white base set above.
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    palette.setColor(QPalette::Disabled, QPalette::WindowText, shadow);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, shadow);
    palette.setColor(QPalette::Disabled, QPalette::Text, shadow);
    return palette;
}

// The template is static and fill takes it by value, so each call fills its own copy and the
// placeholders stay for the next skin.
QString skinstylesheet(const Skin& skin) {
    static const QString sheet = QStringLiteral(R"(
QPushButton {
    color: {buttontext};
    border: 1px solid {buttonborder};
    border-radius: {radius}px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {button}, stop:1 {buttonend});
    padding: 0px 3px;
}
QPushButton:hover {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {hover}, stop:1 {hoverend});
}
QPushButton:pressed {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {pressed}, stop:1 {pressedend});
}
QPushButton:focus { border: 2px solid {grouptext}; }
QPushButton:default { border: 3px solid {text}; font-weight: bold; }
QPushButton:disabled {
    color: {shadow};
    border: 1px solid {shadow};
    background: {face};
}
QLineEdit {
    border: 1px solid {editborder};
    border-radius: 2px;
    selection-background-color: {highlight};
    selection-color: {highlighttext};
}
QLineEdit:focus { border: 1px solid {focus}; }
QComboBox {
    border: 1px solid {editborder};
    border-radius: 2px;
    background: #ffffff;
    color: #000000;
    padding: 0px 2px;
    selection-background-color: {highlight};
    selection-color: {highlighttext};
}
QComboBox:focus { border: 1px solid {focus}; }
QComboBox QAbstractItemView {
    border: 1px solid {editborder};
    background: #ffffff;
    color: #000000;
    selection-background-color: {highlight};
    selection-color: {highlighttext};
    outline: 0px;
}
QTableView {
    border: 1px solid {editborder};
    gridline-color: {grid};
    selection-background-color: {highlight};
    selection-color: {highlighttext};
}
QHeaderView::section {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {header}, stop:1 {headerend});
    color: {headertext};
    border: 0px;
    border-right: 1px solid {grid};
    border-bottom: 1px solid {grid};
    padding: 0px 4px;
}
QGroupBox {
    border: 1px solid {groupborder};
    border-radius: {radius}px;
    margin-top: 6px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    left: 8px;
    padding: 0px 2px;
    color: {grouptext};
}
QScrollBar:vertical { background: {scroll}; width: 15px; margin: 0px; }
QScrollBar:horizontal { background: {scroll}; height: 15px; margin: 0px; }
QScrollBar::handle:vertical { background: {scrollhandle}; border-radius: 3px; min-height: 24px; margin: 2px; }
QScrollBar::handle:horizontal { background: {scrollhandle}; border-radius: 3px; min-width: 24px; margin: 2px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QMessageBox, QFileDialog { background: {face}; }
)");
    return fill(sheet, skin);
}

} // namespace vantrel::skinengine
