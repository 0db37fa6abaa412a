#include "store/themetable.h"

#include "store/sqltext.h"
#include "text/numbers.h"

#include <unordered_map>

namespace vantrel::store {

namespace {

// A key the store can read as a whole number: a number, or a text of digits (a driver that
// reports a wide integer type gives text).
bool keytype(Type type) {
    return type != Type::bytes && type != Type::datetime && type != Type::boolean;
}

// The theme names of the range between the quotes of an "in (...)" list; whether the range
// holds the words without a theme.
bool inlist(std::span<const Text> range, Text& list) {
    bool unthemed = false;
    for (const Text& theme : range) {
        if (theme.empty()) {
            unthemed = true;
            continue;
        }
        list += (list.empty() ? "'" : ",'") + quoted_sql(theme) + "'";
    }
    return unthemed;
}

} // namespace

std::optional<std::int32_t> integerof(const Snapshot& snapshot, std::size_t row,
                                      std::size_t column) {
    return valueinteger(snapshot.value(row, column));
}

ThemeTable themetable(Database& database) {
    const std::optional<Snapshot> table = database.query("select * from zhuti where 1=0");
    if (!table) {
        return ThemeTable::missing;
    }
    const int id = table->find("ID");
    const int theme = table->find("主题"_t);
    if (id < 0 || theme < 0 || !keytype(table->columns()[static_cast<std::size_t>(id)].type) ||
        table->columns()[static_cast<std::size_t>(theme)].type != Type::text) {
        return ThemeTable::unusable;
    }
    return ThemeTable::ours;
}

bool writetheme(Database& database, ThemeTable& table, std::int32_t id, const Text& theme,
                bool fresh) {
    if (table != ThemeTable::ours && theme.empty()) {
        return true; // no theme, and none to take away
    }
    if (table == ThemeTable::unusable) {
        return false;
    }
    if (table == ThemeTable::missing) {
        for (const std::string_view sql : themetablesql) {
            if (!database.execute(fromutf8(sql))) {
                return false;
            }
        }
        table = ThemeTable::ours;
    } else if (!fresh && !droptheme(database, table, id)) {
        return false;
    }
    return theme.empty() || database.execute("insert into zhuti(ID,主题) values("_t + inttext(id) +
                                             ",'" + quoted_sql(theme) + "')");
}

std::optional<Snapshot> addthemed(Database& database, Import& import, ThemeTable& table,
                                  const Text& word, const Text& count, const Text& theme,
                                  Failure& failure) {
    failure = Failure::none;
    std::optional<Snapshot> row = import.add(word, count);
    if (!row || theme.empty() || table == ThemeTable::unusable) {
        return row;
    }
    const int column = row->find("ID");
    const std::optional<std::int32_t> id =
        column >= 0 && row->rows() > 0 ? integerof(*row, 0, static_cast<std::size_t>(column))
                                       : std::nullopt;
    if (!id || !writetheme(database, table, *id, theme, true)) {
        failure = database.fault() == StoreFault::locked ? Failure::locked : Failure::other;
        return std::nullopt;
    }
    return row;
}

bool droptheme(Database& database, ThemeTable table, std::optional<std::int32_t> id) {
    if (table != ThemeTable::ours) {
        return true;
    }
    return database.execute(id ? "delete from zhuti where ID=" + inttext(*id)
                               : Text("delete from zhuti"));
}

bool dropstrays(Database& database, ThemeTable table) {
    return table != ThemeTable::ours ||
           database.execute("delete from zhuti where ID not in (select ID from ciyu)");
}

namespace {

// Past this many themes, reading theme by theme costs more statements than it saves.
constexpr std::size_t manythemes = 64;

// Every row with its theme's text: for a table of many themes, or of names that do not come
// back the same through the engine's text conversion.
std::optional<std::vector<ThemeRows>> readrowbyrow(Database& database) {
    const std::optional<Snapshot> rows = database.query("select ID,主题 from zhuti"_t);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<ThemeRows> themes;
    std::unordered_map<Text, std::size_t> index;
    for (std::size_t row = 0; row < rows->rows(); ++row) {
        const std::optional<std::int32_t> id = integerof(*rows, row, 0);
        Text theme = rows->text(row, 1);
        if (!id || theme.empty()) {
            continue;
        }
        const auto [at, added] = index.try_emplace(theme, themes.size());
        if (added) {
            themes.emplace_back(std::move(theme), std::vector<std::int32_t>());
        }
        themes[at->second].second.push_back(*id);
    }
    return themes;
}

} // namespace

namespace {

// The themes from one pass over the index on 主题, which holds each theme's IDs together and
// ascending: the names, each with its smallest ID, come first by one seek each, and each
// theme's IDs begin at its smallest ID, found once in the pass (IDs are keys). Nothing when
// the engine has no recursive queries, or the rows found are not the themed rows counted.
std::optional<std::vector<ThemeRows>> readbyindex(Database& database, std::int64_t themed) {
    const std::optional<Snapshot> names = database.query(
        "with recursive t(z) as (select min(主题) from zhuti union all select (select min(主题) "
        "from zhuti where 主题>z) from t where z is not null) select z,(select min(ID) from "
        "zhuti where 主题=t.z) from t where z>''"_t);
    if (!names || names->rows() > manythemes) {
        return std::nullopt;
    }
    std::optional<std::vector<std::int32_t>> ids =
        database.keys("select ID from zhuti where 主题>'' order by 主题,ID"_t);
    if (!ids) {
        return std::nullopt;
    }
    std::vector<ThemeRows> themes;
    std::size_t next = 0; // the row of names whose theme begins next
    for (const std::int32_t id : *ids) {
        if (next < names->rows() && integerof(*names, next, 1) == id) {
            themes.emplace_back(names->text(next, 0), std::vector<std::int32_t>());
            ++next;
        }
        if (themes.empty()) {
            return std::nullopt;
        }
        themes.back().second.push_back(id);
    }
    if (next != names->rows() || static_cast<std::int64_t>(ids->size()) != themed) {
        return std::nullopt;
    }
    return themes;
}

} // namespace

std::optional<std::vector<ThemeRows>> readthemes(Database& database) {
    // The count reads the table itself, so that damage in it is found, not only in its index.
    const std::optional<Snapshot> total = database.query("select count(*) from zhuti");
    const std::optional<Snapshot> unnamed =
        database.query("select count(*) from zhuti where 主题 is null or 主题=''"_t);
    if (!total || !unnamed || total->rows() == 0 || unnamed->rows() == 0) {
        return std::nullopt;
    }
    const std::int64_t rows = integerof(*total, 0, 0).value_or(-1);
    std::int64_t found = integerof(*unnamed, 0, 0).value_or(0);
    if (std::optional<std::vector<ThemeRows>> themes = readbyindex(database, rows - found)) {
        return themes;
    }
    // Themes are few and words many: each theme's IDs come from the index on 主题 alone, so no
    // row's text is read, let alone converted.
    const std::optional<Snapshot> names = database.query("select distinct 主题 from zhuti"_t);
    if (!names) {
        return std::nullopt;
    }
    if (names->rows() > manythemes) {
        return readrowbyrow(database);
    }
    std::vector<ThemeRows> themes;
    for (std::size_t row = 0; row < names->rows(); ++row) {
        Text theme = names->text(row, 0);
        if (theme.empty()) {
            continue;
        }
        std::optional<std::vector<std::int32_t>> ids =
            database.keys("select ID from zhuti where 主题='"_t + quoted_sql(theme) + "'");
        if (!ids) {
            return std::nullopt;
        }
        found += static_cast<std::int64_t>(ids->size());
        themes.emplace_back(std::move(theme), std::move(*ids));
    }
    // Rows missed, or found twice: a name that the engine's text conversion changed.
    if (found != rows) {
        return readrowbyrow(database);
    }
    return themes;
}

std::optional<std::vector<std::pair<Text, std::int32_t>>> countthemes(Database& database) {
    // Joined with ciyu: a theme whose word is gone counts for nothing.
    const std::optional<Snapshot> rows =
        database.query("select z.主题,count(*) from zhuti as z inner join ciyu as c on "
                       "c.ID=z.ID group by z.主题"_t);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<std::pair<Text, std::int32_t>> counts;
    for (std::size_t row = 0; row < rows->rows(); ++row) {
        Text theme = rows->text(row, 0);
        const std::optional<std::int32_t> words = integerof(*rows, row, 1);
        if (words && !theme.empty()) {
            counts.emplace_back(std::move(theme), *words);
        }
    }
    return counts;
}

std::optional<std::vector<std::int32_t>> themedids(Database& database,
                                                   std::span<const Text> range) {
    Text list;
    const bool unthemed = inlist(range, list);
    if (list.empty() && !unthemed) {
        return std::vector<std::int32_t>();
    }
    Text sql;
    if (!unthemed) {
        // Driven by the index on 主题: only the range's rows are read.
        sql = "select c.ID from zhuti as z inner join ciyu as c on c.ID=z.ID where z.主题 in ("_t +
              list + ") order by c.ID";
    } else {
        sql = "select c.ID from ciyu as c left join zhuti as z on z.ID=c.ID where z.ID is null "
              "or z.主题 is null or z.主题=''"_t;
        if (!list.empty()) {
            sql += " or z.主题 in ("_t + list + ")";
        }
        sql += " order by c.ID";
    }
    return database.keys(sql);
}

} // namespace vantrel::store
