// Test helper: another process that holds a SQLite database in an exclusive transaction.
#pragma once

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace vantrel::testing {

// Another process holds the database in an exclusive transaction until told to end.
class Locker {
  public:
    explicit Locker(const std::string& path) {
        int ready[2];
        int done[2];
        if (pipe(ready) != 0 || pipe(done) != 0) {
            throw std::runtime_error("pipe");
        }
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            close(done[1]);
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            const int locked = sqlite3_exec(db, "begin exclusive", nullptr, nullptr, nullptr);
            const char status = locked == SQLITE_OK ? 'y' : 'n';
            (void)!write(ready[1], &status, 1);
            char ignored;
            (void)!read(done[0], &ignored, 1); // until the parent closes its end
            _exit(0);
        }
        close(ready[1]);
        close(done[0]);
        done_ = done[1];
        char status = 'n';
        (void)!read(ready[0], &status, 1);
        close(ready[0]);
        locked_ = status == 'y';
    }
    ~Locker() { release(); }
    bool locked() const { return locked_; }
    void release() {
        if (child_ > 0) {
            close(done_);
            waitpid(child_, nullptr, 0);
            child_ = -1;
        }
    }

  private:
    pid_t child_ = -1;
    int done_ = -1;
    bool locked_ = false;
};

} // namespace vantrel::testing
