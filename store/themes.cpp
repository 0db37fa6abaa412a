/*
 * Turns a typed theme name into its stored form, builds an ID-to-theme lookup, and runs each word
 * change together with its theme in one transaction. Every change goes through inchange. It passes
 * the lambda a ThemeTable by reference, so writetheme can turn missing into ours once it has
 * created zhuti. The reads (summary, wordthemes, rangeids) first ask themetable whether zhuti is
 * ours and otherwise treat every word as unthemed. Each public method resets the connection's
 * fault, so after the call it reflects only that call.
 */
#include "store/themes.h"

#include "store/connection.h"
#include "store/sqltext.h"
#include "store/themetable.h"
#include "text/numbers.h"
#include "text/search.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace vantrel {

using store::ThemeTable;

const Text& unthemedname() {
    static const Text name = "未分类"_t;
    return name;
}

std::optional<Text> themename(const Text& typed) {
    // The name's characters, so that blanks are only taken where a whole character is one.
    std::vector<std::string_view> characters;
    // Stepping by charlength keeps each two-byte GBK character whole, so "\xa1\xa1" only matches a
    // whole ideographic space and never half of another character.
    for (std::size_t at = 0; at < typed.size(); at += charlength(typed, at)) {
        characters.push_back(std::string_view(typed).substr(at, charlength(typed, at)));
    }
    const auto blank = [](std::string_view c) {
        return c == " " || c == "\t" || c == "\xa1\xa1"; // the last: GBK's ideographic space
    };
    auto first = characters.begin();
    auto last = characters.end();
    while (first != last && blank(*first)) {
        ++first;
    }
    while (last != first && blank(*(last - 1))) {
        --last;
    }
    Text name;
    for (auto c = first; c != last; ++c) {
        const auto byte = static_cast<unsigned char>(c->front());
        // Only characters between the trimmed ends are checked: a tab at either end was already
        // dropped, while a tab inside the name (0x09 < 0x20) rejects it.
        if (c->size() == 1 && (byte < 0x20 || byte == 0x7F)) {
            return std::nullopt;
        }
        name += *c;
    }
    // Counted in characters, not bytes: ten two-byte characters (20 bytes) pass, eleven do not.
    if (static_cast<std::size_t>(last - first) > maxthemelength) {
        return std::nullopt;
    }
    // Typing "未分类" means no theme. A name that is all blanks already gives the empty text, since
    // nothing is left after trimming.
    if (name == unthemedname()) {
        return Text();
    }
    return name;
}

WordThemes::WordThemes(std::vector<std::pair<Text, std::vector<std::int32_t>>> themes) {
    // The first pass finds the lowest and highest ID over all themes. With no IDs at all, names_
    // stays empty, so empty() is true and of() finds nothing.
    std::size_t total = 0;
    std::int64_t low = 0;
    std::int64_t high = -1;
    for (const auto& [name, ids] : themes) {
        for (const std::int32_t id : ids) {
            low = total == 0 ? id : std::min<std::int64_t>(low, id);
            high = total == 0 ? id : std::max<std::int64_t>(high, id);
            ++total;
        }
    }
    if (total == 0) {
        return;
    }
    text_.reserve(themes.size());
    // A table by ID when it is not much larger than the themed IDs themselves.
    if (const std::int64_t span = high - low + 1;
        span <= static_cast<std::int64_t>(total) * 4 + 1024) {
        // Example: 1000 IDs spread over 1..5000 give span 5000 <= 4024 + 1000, so a table is used;
        // IDs 1 and 1000000 alone give span 1000000 > 1032, so search is used.
        first_ = static_cast<std::int32_t>(low);
        names_.assign(static_cast<std::size_t>(span), 0);
        for (auto& [name, ids] : themes) {
            text_.push_back(std::move(name));
            for (const std::int32_t id : ids) {
                // The value is text_.size() after the push, i.e. 1 + the name's position, which
                // leaves 0 for "none". An ID listed under two themes keeps the later theme.
                names_[static_cast<std::size_t>(id - low)] =
                    static_cast<std::uint32_t>(text_.size());
            }
        }
        return;
    }
    // By search: ID and name in one number, so one sort orders both.
    std::vector<std::uint64_t> pairs;
    pairs.reserve(total);
    for (auto& [name, ids] : themes) {
        for (const std::int32_t id : ids) {
            // Subtracting INT32_MIN maps int32 to uint32 in the same order (INT32_MIN to 0, 0 to
            // 0x80000000), so sorting the packed number sorts by ID, then by name position.
            const auto key = static_cast<std::uint32_t>(static_cast<std::int64_t>(id) - INT32_MIN);
            // Here the name's index is taken before its push, so it is its position with no +1.
            pairs.push_back(std::uint64_t{key} << 32 | text_.size());
        }
        text_.push_back(std::move(name));
    }
    std::sort(pairs.begin(), pairs.end());
    ids_.reserve(total);
    names_.reserve(total);
    for (const std::uint64_t pair : pairs) {
        const auto id =
            static_cast<std::int32_t>(static_cast<std::int64_t>(pair >> 32) + INT32_MIN);
        // After sorting, an ID listed under two themes keeps the one whose name came first in the
        // input.
        if (ids_.empty() || ids_.back() != id) {
            ids_.push_back(id);
            names_.push_back(static_cast<std::uint32_t>(pair));
        }
    }
}

const Text& WordThemes::of(std::int32_t id) const {
    static const Text none;
    if (ids_.empty()) {
        // Worked in 64 bits so that id - first_ cannot overflow for IDs far below first_.
        const std::int64_t at = static_cast<std::int64_t>(id) - first_;
        if (at < 0 || at >= static_cast<std::int64_t>(names_.size()) ||
            names_[static_cast<std::size_t>(at)] == 0) {
            return none;
        }
        // The table holds 1 + position, hence the - 1.
        return text_[names_[static_cast<std::size_t>(at)] - 1];
    }
    const auto found = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (found == ids_.end() || *found != id) {
        return none;
    }
    return text_[names_[static_cast<std::size_t>(found - ids_.begin())]];
}

namespace {

// Runs the change in one transaction on the open database, with what zhuti is; false, with
// the database's fault kept, when it did not last whole. A change that fails on a damaged file
// is made once more as in a library without themes: the damage may be zhuti's alone, whose
// words still change as in any library.
template <typename Change>
bool inchange(store::Database* database, StoreFault& fault, Change change) {
    fault = StoreFault::none;
    if (database == nullptr) {
        return false;
    }
    // The first pass uses zhuti as it is. The second pass runs with zhuti treated as unusable: a
    // non-empty theme then fails, while removing a theme succeeds without touching the table. A
    // new transaction is begun for each pass.
    for (bool themes : {true, false}) {
        store::Transaction transaction(*database);
        ThemeTable table = themes ? store::themetable(*database) : ThemeTable::unusable;
        if (transaction.begun() && change(*database, table) && transaction.commit()) {
            fault = StoreFault::none;
            return true;
        }
        fault = database->fault();
        // A retry only helps when the file is damaged and zhuti took part; any other failure ends
        // here with its fault kept.
        if (fault != StoreFault::damaged || table != ThemeTable::ours) {
            return false;
        }
    }
    return false;
}

bool wordexists(store::Database& database, std::int32_t id) {
    const std::optional<store::Snapshot> found =
        database.query("select ID from ciyu where ID=" + inttext(id));
    return found && found->rows() > 0;
}

Text wordvalues(const Text& word, const Text& count) {
    return "'"_t + quoted_sql(word) + "','" + quoted_sql(count) + "'";
}

} // namespace

std::optional<ThemeSummary> ThemeStore::summary() {
    WordStore::Connection& c = *store_.connection_;
    c.fault = StoreFault::none;
    ThemeSummary summary;
    if (!c.database) {
        return summary;
    }
    store::Database& database = *c.database;
    // A zhuti that cannot be read is a library without themes.
    std::optional<std::vector<std::pair<Text, std::int32_t>>> counts;
    if (store::themetable(database) == ThemeTable::ours) {
        counts = store::countthemes(database);
    }
    // A failed count with no fault (or no rows) is read as an empty library rather than an error.
    const std::optional<store::Snapshot> total = database.query("select count(*) from ciyu");
    if (!total || total->rows() == 0) {
        c.fault = database.fault();
        if (c.fault != StoreFault::none) {
            return std::nullopt;
        }
        return summary;
    }
    // Unthemed words are the total less every theme's count: 100 words with themes of 30 and 20
    // leave 50. A result below 0 is clamped to 0 further down.
    std::int32_t unthemed = store::integerof(*total, 0, 0).value_or(0);
    if (counts) {
        // Pairs sort by name first, comparing the texts' bytes.
        std::sort(counts->begin(), counts->end());
        for (auto& [theme, words] : *counts) {
            unthemed -= words;
            summary.themes.push_back(ThemeCount{std::move(theme), words});
        }
    }
    summary.unthemed = std::max(unthemed, 0);
    return summary;
}

WordThemes ThemeStore::wordthemes() {
    WordStore::Connection& c = *store_.connection_;
    c.fault = StoreFault::none;
    if (!c.database || store::themetable(*c.database) != ThemeTable::ours) {
        return WordThemes();
    }
    std::optional<std::vector<store::ThemeRows>> rows = store::readthemes(*c.database);
    // A zhuti that cannot be read gives no themes rather than an error.
    return rows ? WordThemes(std::move(*rows)) : WordThemes();
}

bool ThemeStore::settheme(std::int32_t id, const Text& theme) {
    WordStore::Connection& c = *store_.connection_;
    return inchange(c.database.get(), c.fault, [&](store::Database& database, ThemeTable& table) {
        // Checking the word first keeps a theme from being written under an ID that has no word.
        return wordexists(database, id) && store::writetheme(database, table, id, theme);
    });
}

std::int32_t ThemeStore::addword(const Text& word, const Text& count, const Text& theme) {
    WordStore::Connection& c = *store_.connection_;
    std::int32_t added = 0;
    const bool done =
        inchange(c.database.get(), c.fault, [&](store::Database& database, ThemeTable& table) {
            // A theme asked for but not storable fails the whole change, so the word is not added
            // without its theme.
            if (!theme.empty() && table == ThemeTable::unusable) {
                return false;
            }
            if (!database.execute("insert into ciyu(词语,字数) values("_t +
                                  wordvalues(word, count) + ")")) {
                return false;
            }
            // The newest word is this change's: the write lock is held since the change began.
            const std::optional<store::Snapshot> newest =
                database.query("select max(ID) from ciyu");
            const std::optional<std::int32_t> id =
                newest && newest->rows() > 0 ? store::integerof(*newest, 0, 0) : std::nullopt;
            if (!id) {
                return false;
            }
            // added may be set by a pass that later fails; the check on done below keeps it from
            // being returned then.
            added = *id;
            // Also without a theme: a theme left by a word deleted elsewhere under the same ID
            // goes.
            return store::writetheme(database, table, *id, theme);
        });
    return done ? added : 0;
}

bool ThemeStore::updateword(std::int32_t id, const Text& word, const Text& count,
                            const Text& theme) {
    WordStore::Connection& c = *store_.connection_;
    return inchange(c.database.get(), c.fault, [&](store::Database& database, ThemeTable& table) {
        // The existence check comes first, so the update and theme write only run for a word that
        // is there.
        return wordexists(database, id) &&
               database.execute("update ciyu set 词语='"_t + quoted_sql(word) + "',字数='"_t +
                                quoted_sql(count) + "' where id=" + inttext(id)) &&
               store::writetheme(database, table, id, theme);
    });
}

bool ThemeStore::deleteword(std::int32_t id) {
    WordStore::Connection& c = *store_.connection_;
    return inchange(c.database.get(), c.fault, [&](store::Database& database, ThemeTable& table) {
        return database.execute("delete from ciyu where id=" + inttext(id)) &&
               store::droptheme(database, table, id);
    });
}

bool ThemeStore::clearwords() {
    WordStore::Connection& c = *store_.connection_;
    return inchange(c.database.get(), c.fault, [&](store::Database& database, ThemeTable& table) {
        // Without an ID, droptheme empties all of zhuti. With an unusable zhuti it returns true
        // and leaves the table alone.
        return database.execute("delete from ciyu ") &&
               store::droptheme(database, table, std::nullopt);
    });
}

std::optional<std::vector<std::int32_t>> ThemeStore::rangeids(std::span<const Text> range) {
    WordStore::Connection& c = *store_.connection_;
    c.fault = StoreFault::none;
    if (!c.database) {
        return std::vector<std::int32_t>();
    }
    store::Database& database = *c.database;
    if (store::themetable(database) == ThemeTable::ours) {
        // A failed indexed query falls through to the reading below, as if zhuti were unusable,
        // rather than returning nothing.
        if (auto ids = store::themedids(database, range)) {
            return ids;
        }
    }
    // No usable zhuti: every word is without a theme.
    if (std::find(range.begin(), range.end(), Text()) == range.end()) {
        return std::vector<std::int32_t>();
    }
    const std::optional<store::Snapshot> rows = database.query("select ID from ciyu order by ID");
    if (!rows) {
        c.fault = database.fault();
        // A failed query with no fault on the file gives an empty list; a fault gives nothing.
        return c.fault == StoreFault::none ? std::optional(std::vector<std::int32_t>())
                                           : std::nullopt;
    }
    std::vector<std::int32_t> ids;
    ids.reserve(rows->rows());
    for (std::size_t row = 0; row < rows->rows(); ++row) {
        // A row whose ID does not read as a whole number is skipped.
        if (const std::optional<std::int32_t> id = store::integerof(*rows, row, 0)) {
            ids.push_back(*id);
        }
    }
    return ids;
}

} // namespace vantrel
