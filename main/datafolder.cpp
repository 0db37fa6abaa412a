/*
 * Chooses the folder the Linux program works in and makes it ready before the game starts.
 * chooseworkfolder keeps the program's own folder when no starter library is installed beside it
 * and that folder can be written. Otherwise it picks vantrel under the XDG data folder and carries
 * the starter's path along. prepareworkfolder must follow: it makes that folder, checks that it
 * can be written, and copies the starter in when no library is there yet. Both put their failures,
 * in Chinese, into message.
 */
#include "main/datafolder.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace vantrel {

namespace fs = std::filesystem;

namespace {

// Creating files in a folder needs both write and search permission, so both bits are asked for.
bool writable(const fs::path& folder) {
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string cannotmake(const fs::path& folder, const std::string& reason) {
    return "无法建立或写入数据文件夹：\n" + folder.string() + "\n" + reason;
}

} // namespace

bool chooseworkfolder(const fs::path& programfolder, Workfolder& folder, std::string& message) {
    const fs::path starter = programfolder.parent_path() / "share" / "vantrel" / "caici.mdb";
    std::error_code error;
    // The error_code overload makes a missing or unreadable share folder count as not installed
    // instead of throwing. For example, /opt/v/bin with /opt/v/share/vantrel/caici.mdb present is
    // installed.
    const bool installed = fs::is_regular_file(starter, error);
    if (!installed && writable(programfolder)) {
        folder = {programfolder, {}};
        return true;
    }
    // A relative XDG_DATA_HOME is no data folder at all, as the XDG rules say.
    fs::path data = environment("XDG_DATA_HOME");
    // An unset variable gives an empty path, which is not absolute, so the next choice is tried.
    if (!data.is_absolute()) {
        const fs::path home = environment("HOME");
        if (!home.is_absolute()) {
            message = cannotmake("$XDG_DATA_HOME/vantrel（默认 ~/.local/share/vantrel）",
                                 "没有设置 HOME 或 XDG_DATA_HOME。");
            return false;
        }
        data = home / ".local" / "share";
    }
    // A program that is not installed but sits in a folder it cannot write gets the data folder
    // with an empty starter, so no library is copied for it.
    folder = {data / "vantrel", installed ? starter : fs::path()};
    return true;
}

bool prepareworkfolder(const Workfolder& folder, std::string& message) {
    std::error_code error;
    fs::create_directories(folder.path, error);
    if (error || !fs::is_directory(folder.path) || !writable(folder.path)) {
        std::error_code ignored;
        // symlink_status counts even a dangling link as taken, so the message names a file of that
        // name instead of a permission.
        const bool taken = fs::exists(fs::symlink_status(folder.path, ignored)) &&
                           !fs::is_directory(folder.path, ignored);
        message = cannotmake(folder.path, taken   ? "那里已有一个同名的文件。"
                                          : error ? error.message()
                                                  : "没有写入的权限。");
        return false;
    }
    const fs::path library = folder.path / "caici.mdb";
    // A library already there, even a link, is never overwritten, so the player's own words
    // survive every later start.
    if (folder.starter.empty() || fs::exists(fs::symlink_status(library))) {
        return true;
    }
    // Copied under another name and renamed once whole, so that a failed copy (a full disk)
    // never leaves a broken library for the next start to take as the player's own.
    const fs::path partial = folder.path / "caici.mdb.partial";
    // overwrite_existing replaces a partial file left by an earlier failed start. The comma
    // expression renames first and then tests the error the rename set.
    if (!fs::copy_file(folder.starter, partial, fs::copy_options::overwrite_existing, error) ||
        (fs::rename(partial, library, error), error)) {
        std::error_code ignored;
        // After a failed rename the partial file still exists, so it is removed on both failures.
        fs::remove(partial, ignored);
        message =
            "无法把初始词库放入数据文件夹：\n" + folder.path.string() + "\n" + error.message();
        return false;
    }
    return true;
}

} // namespace vantrel
