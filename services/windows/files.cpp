#include "services/windows/files.h"

#include "text/paths.h"

#include <windows.h>

#include <filesystem>
#include <fstream>

namespace vantrel {

namespace {

// The path as Windows takes it; nothing when the text names no file.
std::optional<std::wstring> widepath(const Text& path) {
    std::wstring native = nativepath(path).native();
    if (native.empty()) {
        return std::nullopt;
    }
    return native;
}

class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    bool close() {
        const bool closed = handle_ == INVALID_HANDLE_VALUE || CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

  private:
    HANDLE handle_;
};

bool writeall(HANDLE file, const Bytes& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        // WriteFile takes at most a DWORD at a time.
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1 << 30));
        DWORD written = 0;
        if (!WriteFile(file, content.data() + done, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

// The file rewritten through itself, for a folder where no file can be created beside it.
// TRUNCATE_EXISTING, unlike CREATE_ALWAYS, opens a hidden file too and keeps its attributes.
bool writeinplace(const std::wstring& target, const Bytes& content) {
    Handle file(CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    const bool ok = file && writeall(file.get(), content) && FlushFileBuffers(file.get());
    return file.close() && ok;
}

bool isfile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder part of a wide path, "." when it names none.
std::wstring folderof(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        return L".";
    }
    // "C:\name" keeps its root backslash.
    return path.substr(0, slash == 2 && path[1] == L':' ? 3 : slash);
}

} // namespace

bool WindowsFiles::exists(const Text& path) {
    const auto wide = widepath(path);
    return wide && isfile(*wide);
}

std::optional<Bytes> WindowsFiles::read(const Text& path) {
    const auto wide = widepath(path);
    if (!wide || !isfile(*wide)) {
        return std::nullopt;
    }
    Handle file(CreateFileW(wide->c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return std::nullopt;
    }
    Bytes content;
    char buffer[64 * 1024];
    DWORD got = 0;
    while (true) {
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
            return std::nullopt; // a read error part-way: the file is not to be trusted
        }
        if (got == 0) {
            return content;
        }
        content.append(buffer, got);
    }
}

bool WindowsFiles::write(const Text& path, const Bytes& content) {
    const auto target = widepath(path);
    if (!target) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(target->c_str());
    const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
    // A folder of that name, or a file its owner made read-only, stays as it is.
    if (existed && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
        return false;
    }
    // A temporary file in the same folder, flushed to the disk, then put in the old one's place
    // whole: a failed write never leaves a half-written file behind.
    wchar_t temporary[MAX_PATH + 1];
    // (Wine gives a name even when it could not make the file, hence the look.)
    if (!GetTempFileNameW(folderof(*target).c_str(), L"vtr", 0, temporary) || !isfile(temporary)) {
        // A folder that takes no new file may still hold a file we may write: that file is
        // written where it stands.
        return existed && writeinplace(*target, content);
    }
    Handle file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    bool ok = file && writeall(file.get(), content) && FlushFileBuffers(file.get());
    ok = file.close() && ok;
    if (ok) {
        // ReplaceFileW keeps the old file's attributes (the record file is hidden) and
        // security; a new file is simply moved into place.
        ok = existed && ReplaceFileW(target->c_str(), temporary, nullptr,
                                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        if (!ok) {
            ok = MoveFileExW(temporary, target->c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        }
        // Wine's ReplaceFileW, and a plain move, take the new file's attributes.
        if (ok && existed) {
            SetFileAttributesW(target->c_str(), attributes);
        }
    }
    if (!ok) {
        DeleteFileW(temporary);
    }
    return ok;
}

bool WindowsFiles::append(const Text& path, const Bytes& content) {
    const auto wide = widepath(path);
    if (!wide) {
        return false;
    }
    // OPEN_ALWAYS, unlike CREATE_ALWAYS, opens a hidden file too.
    Handle file(CreateFileW(wide->c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    const bool ok = file && writeall(file.get(), content);
    return file.close() && ok;
}

bool WindowsFiles::sethidden(const Text& path) {
    const auto wide = widepath(path);
    return wide && isfile(*wide) && SetFileAttributesW(wide->c_str(), FILE_ATTRIBUTE_HIDDEN);
}

std::unique_ptr<std::istream> WindowsFiles::openinput(const Text& path) {
    const auto wide = widepath(path);
    if (!wide) {
        return nullptr;
    }
    auto file = std::make_unique<std::ifstream>(std::filesystem::path(*wide), std::ios::binary);
    if (!*file) {
        return nullptr;
    }
    return file;
}

Text WindowsFiles::currentdirectory() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring current(size, L'\0');
    const DWORD length = GetCurrentDirectoryW(size, current.data());
    if (length == 0 || length >= size) {
        return {};
    }
    current.resize(length);
    // A folder GBK cannot name has no text the program could use.
    return programpath(current);
}

bool WindowsFiles::setcurrentdirectory(const Text& path) {
    const auto wide = widepath(path);
    return wide && SetCurrentDirectoryW(wide->c_str());
}

} // namespace vantrel
