// vantrel on Linux: the program on the Qt kit and the Linux services.
#include "kit/qt/language.h"
#include "main/datafolder.h"
#include "main/options.h"
#include "main/qtfront.h"
#include "main/qtprogram.h"
#include "services/platform.h"
#include "services/posix/folderlock.h"
#include "services/posix/frontrequest.h"

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>

#include <iostream>

namespace {

// Stops the start with a message: on the terminal, if any, and in a box for a player who
// started the program from the menu.
int stop(const QString& text) {
    std::cerr << "vantrel: " << text.toStdString() << '\n';
    QMessageBox::critical(nullptr, QStringLiteral("Vantrel"), text);
    return 1;
}

void help(std::ostream& out, const vantrel::Workfolder& folder, const std::string& problem) {
    out << "用法：vantrel [--version | --help]\n"
           "Vantrel " VANTREL_VERSION "：一人比划、大家来猜的聚会游戏。\n\n"
           "词库 caici.mdb、猜词记录 猜词记录.txt 和皮肤引擎 SkinH_EL.dll 放在：\n  "
        << (problem.empty() ? folder.path.string() : problem)
        << "\n\n可以写入的文件夹中的程序（如 play.sh 构建的）把文件放在自己旁边；安装的程序\n"
           "放在数据文件夹 $XDG_DATA_HOME/vantrel（默认 ~/.local/share/vantrel），第一次\n"
           "启动时建立，并放入初始词库。\n";
}

} // namespace

int main(int argc, char** argv) {
    // First of all, so that the version reads' budget runs from the program's start.
    vantrel::PlatformServices platform;
    const vantrel::Commandline line = vantrel::readcommandline({argv, argv + argc});
    if (line.version && line.unknown.empty()) {
        std::cout << "vantrel " VANTREL_VERSION "\n";
        return 0;
    }
    // The program's folder, from the system, before Qt needs a display.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    vantrel::Workfolder folder;
    std::string problem;
    if (error) {
        problem = "找不到程序所在的文件夹：" + error.message();
    }
    const bool chosen = !error && vantrel::chooseworkfolder(program.parent_path(), folder, problem);
    if (!line.unknown.empty()) {
        std::cerr << "未知的选项：" << line.unknown << "\n\n";
        help(std::cerr, folder, problem);
        return 2;
    }
    if (line.help) {
        help(std::cout, folder, problem);
        return 0;
    }

    // Started again (a second click on the menu entry): the running copy comes forward and
    // keeps the keyboard; nothing of this one shows, not even Qt's start.
    bool locked = false;
    if (chosen && std::filesystem::is_directory(folder.path, error)) {
        if (!vantrel::lockfolder(folder.path.string())) {
            vantrel::askforfront(folder.path.string());
            return 0;
        }
        locked = true;
    }

    QApplication application(argc, argv);
    vantrel::qt::speakchinese();
    QGuiApplication::setDesktopFileName(QStringLiteral(VANTREL_APPID));
    if (!chosen || !vantrel::prepareworkfolder(folder, problem)) {
        return stop(QString::fromStdString(problem));
    }

    const std::string directory = folder.path.string();
    if (!vantrel::gbkrepresentable(directory)) {
        // Every path of the program is a GBK text: a folder GBK cannot name would send the
        // word library, the record and the engine to a place that does not exist.
        return stop(
            folder.path == program.parent_path()
                ? QStringLiteral("程序所在文件夹的路径中有无法用 GBK 表示的字符：\n%1\n"
                                 "请把程序放到路径只含中文、英文字母和数字的文件夹中再启动。")
                      .arg(QString::fromStdString(directory))
                : QStringLiteral("数据文件夹的路径中有无法用 GBK 表示的字符：\n%1\n"
                                 "请把 XDG_DATA_HOME 设为路径只含中文、英文字母和数字的文件夹。")
                      .arg(QString::fromStdString(directory)));
    }

    // A data folder made just now is locked once it exists.
    if (!locked && !vantrel::lockfolder(directory)) {
        vantrel::askforfront(directory);
        return 0;
    }
    QSocketNotifier asked(QSocketNotifier::Read);
    if (const int listening = vantrel::listenforfront(directory); listening >= 0) {
        asked.setSocket(listening);
        QObject::connect(&asked, &QSocketNotifier::activated, [listening] {
            if (vantrel::takefrontrequests(listening)) {
                vantrel::bringtofront();
            }
        });
        asked.setEnabled(true);
    }

    return vantrel::runqtprogram(platform.services(), vantrel::fromutf8(directory));
}
