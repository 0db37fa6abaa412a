// vantrel on Linux: the program on the Qt kit and the Linux services.
#include "kit/linux/folderlock.h"
#include "kit/linux/http.h"
#include "kit/qt/language.h"
#include "main/qtprogram.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
    // First of all, so that the version reads' budget runs from the program's start.
    vantrel::CurlHttp http;
    QApplication application(argc, argv);
    vantrel::qt::speakchinese();

    const QByteArray directory = QCoreApplication::applicationDirPath().toUtf8();
    const std::string_view folder(directory.constData(),
                                  static_cast<std::size_t>(directory.size()));
    if (!vantrel::gbkrepresentable(folder)) {
        // Every path of the program is a GBK text: a folder GBK cannot name would send the
        // word library, the record and the engine to a place that does not exist.
        QMessageBox::critical(
            nullptr, QStringLiteral("Vantrel"),
            QStringLiteral("程序所在文件夹的路径中有无法用 GBK 表示的字符：\n%1\n"
                           "请把程序放到路径只含中文、英文字母和数字的文件夹中再启动。")
                .arg(QCoreApplication::applicationDirPath()));
        return 1;
    }

    if (!vantrel::lockfolder(std::string(folder))) {
        QMessageBox::information(nullptr, QStringLiteral("Vantrel"),
                                 QStringLiteral("Vantrel 已经在运行，请使用已打开的窗口。"));
        return 0;
    }

    return vantrel::runqtprogram(http, vantrel::fromutf8(folder));
}
