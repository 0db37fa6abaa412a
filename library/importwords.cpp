#include "library/importwords.h"

#include <algorithm>

namespace vantrel {

namespace {

// A frame at 60 repaints a second: more would show nothing new and slow the import.
constexpr std::uint32_t framems = 16;

const Text& listquery() {
    static const Text query = "select * from ciyu order by ID desc";
    return query;
}

Text failuretext(ImportFailure failure) {
    switch (failure) {
    case ImportFailure::locked:
        return "词库正被其他程序使用，导入没有完成，词库保持原样。"_t;
    case ImportFailure::full:
        return "磁盘空间不足，导入没有完成，词库保持原样。"_t;
    default:
        return "词库无法写入，导入没有完成，词库保持原样。"_t;
    }
}

} // namespace

bool ImportWords::importword(const Text& word, const Text& count, const Text& theme) {
    State& s = library_.state();
    WordStore& store = library_.store();
    if (!import_) {
        import_ = store.beginimport(failure_);
        if (!import_) {
            return false;
        }
    }
    const bool held = import_->holds(word);
    if (import_->failure() != ImportFailure::none) {
        return false;
    }
    if (held) {
        last_ = Last::duplicate;
        lastword_ = word;
        ++held_;
        return true;
    }
    const std::int32_t row = import_->add(word, count, theme);
    if (import_->failure() != ImportFailure::none) {
        return false;
    }
    if (row != 0) {
        ++stored_[import_->keepsthemes() ? theme : Text()];
        themeslost_ = themeslost_ || (!theme.empty() && !import_->keepsthemes());
    }
    // A word the store rejected leaves the list as a stored one does.
    last_ = Last::stored;
    if (!listed_) {
        // The first change: from here on the list is the whole library, newest first, and the
        // input boxes are empty; the window takes no input until the import ends.
        library_.clearinputs(window_);
        s.recordset = store.runquery(listquery());
        library_.filllist(window_);
        listed_ = true;
    } else if (row != 0) {
        library_.addlistrow(row, pending_, import_->keepsthemes() ? theme : Text());
        ++s.wordcount;
    }
    paint(false);
    return true;
}

void ImportWords::paint(bool force) {
    const std::uint32_t now = library_.program().services().clock.tickcount();
    if (!force && painted_ && now - paintedat_ < framems) {
        return;
    }
    if (!pending_.empty()) {
        // Newest first: the last stored row goes on top.
        pending_.reverse();
        window_.insertrows("xinxi", 0, std::move(pending_));
        pending_ = Library::emptylist();
    }
    window_.settext("tiaoshu", library_.totalline());
    window_.repaint();
    painted_ = true;
    paintedat_ = now;
}

bool ImportWords::finish() {
    if (!import_) {
        if (failure_ != ImportFailure::none) {
            fail(failure_);
            return false;
        }
        return true;
    }
    if (import_->failure() != ImportFailure::none || !import_->commit()) {
        const ImportFailure failure = import_->failure();
        import_.reset(); // rolls the import back
        fail(failure == ImportFailure::none ? ImportFailure::other : failure);
        return false;
    }
    import_.reset();
    if (listed_) {
        paint(true);
    }
    // Read after the commit like any query: a file that another program has taken meanwhile
    // is told, and leaves recordset as it was.
    if (last_ == Last::stored) {
        if (library_.list(listquery())) {
            library_.state().wordcount = library_.store().rowcount(library_.state().recordset);
        }
    } else if (last_ == Last::duplicate) {
        if (library_.list("select * from ciyu where 词语='"_t + quoted_sql(lastword_) + "'")) {
            library_.state().wordcount = library_.countrows();
        }
    }
    return true;
}

void ImportWords::fail(ImportFailure failure) {
    if (listed_) {
        // The list showed words that are not stored after all: show the library as it is.
        pending_.clear();
        if (library_.list(listquery())) {
            library_.filllist(window_);
            window_.repaint();
        }
    }
    library_.kit().message(failuretext(failure), "警告"_t, Buttons::ok, Icon::stop);
}

} // namespace vantrel
