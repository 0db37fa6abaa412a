// A disk that fills: every SQLite file opened while this lives goes through a layer over the
// platform's own files that lets files grow by `room` bytes in all, then answers "disk full"
// to any write that would grow a file further. Writes within a file's size still succeed, as
// on a real full disk, so a rollback can put the old pages back.
#pragma once

#include <sqlite3.h>

namespace vantrel::testing {

class FullDisk {
  public:
    explicit FullDisk(sqlite3_int64 room) {
        instance() = this;
        room_ = room;
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "vantrel-fulldisk";
        vfs_.xOpen = &FullDisk::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
        instance() = nullptr;
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Whether some write was refused.
    bool filled() const { return filled_; }

  private:
    static FullDisk*& instance() {
        static FullDisk* current = nullptr;
        return current;
    }

    // The platform's own file, with its write going through this layer first.
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outflags) {
        FullDisk& disk = *instance();
        const int result = disk.base_->xOpen(disk.base_, name, file, flags, outflags);
        if (result == SQLITE_OK && file->pMethods != nullptr) {
            disk.original_ = file->pMethods;
            disk.methods_ = *file->pMethods;
            disk.methods_.xWrite = &FullDisk::write;
            file->pMethods = &disk.methods_;
        }
        return result;
    }
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        FullDisk& disk = *instance();
        sqlite3_int64 size = 0;
        disk.original_->xFileSize(file, &size);
        const sqlite3_int64 growth = offset + amount > size ? offset + amount - size : 0;
        if (growth > disk.room_) {
            disk.filled_ = true;
            return SQLITE_FULL;
        }
        disk.room_ -= growth;
        return disk.original_->xWrite(file, data, amount, offset);
    }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    const sqlite3_io_methods* original_ = nullptr;
    sqlite3_io_methods methods_{};
    sqlite3_int64 room_ = 0;
    bool filled_ = false;
};

} // namespace vantrel::testing
