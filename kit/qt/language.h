// The program speaks Simplified Chinese whatever the desktop's language: Qt's own texts (the
// file dialog, the message boxes' buttons), its number, size and date formats, and the few
// file-type names Qt's translation lacks.
#pragma once

class QFileDialog;

namespace vantrel::qt {

// Once per process, after the QApplication exists; later calls do nothing.
void speakchinese();

// The open-file dialog's sizes and dates in Chinese and its columns wide enough for them.
void chinesecolumns(QFileDialog& dialog);

} // namespace vantrel::qt
