// The import of an engine that has none of its own: the duplicate check and the insert are the
// statements they stand for, each lasting on its own, as the store takes single changes.
#include "store/engine.h"
#include "store/sqltext.h"

namespace vantrel::store {

namespace {

class StatementImport final : public Import {
  public:
    explicit StatementImport(Database& database) : database_(database) {}

    bool holds(const Text& word) override {
        const std::optional<Snapshot> found = database_.query(matching(word));
        return found && found->rows() > 0;
    }

    std::optional<Snapshot> add(const Text& word, const Text& count) override {
        if (!database_.execute("insert into ciyu(词语,字数) values('"_t + quoted_sql(word) + "','" +
                               quoted_sql(count) + "')")) {
            return std::nullopt;
        }
        // The newest row holding the word is the one just stored: it was not there before.
        return database_.query(matching(word) + " order by ID desc");
    }

    bool commit() override { return true; }
    Failure failure() const override { return Failure::none; }

  private:
    static Text matching(const Text& word) {
        return "select * from ciyu where 词语='"_t + quoted_sql(word) + "'";
    }

    Database& database_;
};

} // namespace

std::unique_ptr<Import> Database::beginimport(Failure& failure) {
    failure = Failure::none;
    return std::make_unique<StatementImport>(*this);
}

} // namespace vantrel::store
