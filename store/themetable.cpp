#include "store/themetable.h"

#include "store/sqltext.h"
#include "text/numbers.h"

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

std::optional<std::vector<std::pair<std::int32_t, Text>>> readthemes(Database& database) {
    const std::optional<Snapshot> rows = database.query("select ID,主题 from zhuti order by ID"_t);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<std::pair<std::int32_t, Text>> themes;
    themes.reserve(rows->rows());
    for (std::size_t row = 0; row < rows->rows(); ++row) {
        const std::optional<std::int32_t> id = integerof(*rows, row, 0);
        Text theme = rows->text(row, 1);
        if (id && !theme.empty()) {
            themes.emplace_back(*id, std::move(theme));
        }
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
    const std::optional<Snapshot> rows = database.query(sql);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<std::int32_t> ids;
    ids.reserve(rows->rows());
    for (std::size_t row = 0; row < rows->rows(); ++row) {
        if (const std::optional<std::int32_t> id = integerof(*rows, row, 0)) {
            ids.push_back(*id);
        }
    }
    return ids;
}

} // namespace vantrel::store
