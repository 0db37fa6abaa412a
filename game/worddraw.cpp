#include "game/worddraw.h"

#include "game/norepeat.h"
#include "library/missingstore.h"
#include "library/storefault.h"
#include "store/themes.h"
#include "text/numbers.h"
#include "ui/definition.h"

#include <vector>

namespace vantrel {

namespace {

std::int32_t readid(Program& program, WordStore& store, std::int32_t result) {
    const std::optional<std::int32_t> id = valueinteger(store.readcolumn(result, "ID"));
    if (!id) {
        program.kit().fatal("数据类型错误：ID 列的值不是数字。"_t);
    }
    return *id;
}

Text readword(Program& program, WordStore& store, std::int32_t result) {
    const Value value = store.readcolumn(result, "词语"_t);
    const Text* word = std::get_if<Text>(&value);
    if (word == nullptr) {
        program.kit().fatal(wordnottext());
    }
    return *word;
}

// Keeps the given number of IDs, each subset equally likely, in their order (selection
// sampling: each ID is kept with the chance of the places still free among those left).
std::vector<std::int32_t> sample(Program& program, const std::vector<std::int32_t>& ids,
                                 std::size_t wanted) {
    if (ids.size() <= wanted) {
        return ids;
    }
    reseed(program);
    Random& random = program.services().random;
    std::vector<std::int32_t> kept;
    kept.reserve(wanted);
    for (std::size_t at = 0; at < ids.size() && kept.size() < wanted; ++at) {
        const auto left = static_cast<int>(ids.size() - at);
        if (static_cast<std::size_t>(random.between(1, left)) <= wanted - kept.size()) {
            kept.push_back(ids[at]);
        }
    }
    return kept;
}

// The IDs of the range, ascending; nothing when the file cannot be used.
std::optional<std::vector<std::int32_t>> rangeids(Program& program, WordStore& store,
                                                  const std::vector<Text>& range) {
    if (!range.empty()) {
        // The chosen themes' words alone, "未分类" standing for the words without a theme.
        std::vector<Text> themes;
        for (const Text& theme : range) {
            themes.push_back(theme == unthemedname() ? Text() : theme);
        }
        std::optional<std::vector<std::int32_t>> chosen = ThemeStore(store).rangeids(themes);
        if (store.fault() != StoreFault::none) {
            return std::nullopt;
        }
        return chosen;
    }
    // The draw needs the IDs alone: the other columns are neither read nor converted.
    const std::int32_t result = store.runquery("select ID from ciyu order by ID");
    if (store.fault() != StoreFault::none) {
        return std::nullopt;
    }
    std::vector<std::int32_t> ids;
    while (!store.pastlast(result)) {
        ids.push_back(readid(program, store, result));
        store.nextrow(result);
    }
    return ids;
}

} // namespace

bool storepresent(Program& program, Window& game) {
    if (program.services().files.exists(program.storepath())) {
        return true;
    }
    // The game is over: no tick may count down, or end it, behind the message.
    game.setperiod("时钟1", 0);
    stopformissingstore(program);
    return false;
}

void reseed(Program& program) {
    std::uint32_t& accumulator = program.seedaccumulator();
    const std::uint32_t seed = program.services().clock.tickcount() + accumulator;
    program.services().random.reseed(seed);
    accumulator += seed % 256 + 100;
}

bool loadwordids(Program& program, WordStore& store, WordDeck* deck, const std::vector<Text>& range,
                 const Text& theme) {
    store.openstore(program.storepath());
    if (store.fault() != StoreFault::none) {
        return false;
    }
    std::optional<std::vector<std::int32_t>> ids = rangeids(program, store, range);
    if (!ids) {
        return false;
    }
    if (deck) {
        // A match's deck keeps what it has drawn across library changes and restarts.
        dealdeck(*deck, *ids, deck != &program.deck());
    }
    // A match turn's drawn theme: the game draws its words alone, the deck keeping the rest of
    // the range for later turns.
    if (!theme.empty()) {
        ids = rangeids(program, store, {theme});
        if (!ids) {
            return false;
        }
    }
    if (deck) {
        narrowdeck(*deck, theme.empty() ? std::vector<std::int32_t>{} : *ids);
    }
    State& state = program.state();
    const std::vector<std::int32_t> kept = sample(program, *ids, state.wordids.size());
    std::copy(kept.begin(), kept.end(), state.wordids.begin());
    state.wordcount = static_cast<std::int32_t>(kept.size());
    return true;
}

std::optional<Text> drawword(Program& program, WordStore& store, Window& game, WordDeck* deck) {
    reseed(program);
    State& state = program.state();
    // No repeats draw from the deck, over the whole library (even one of more than 1000
    // words); a deck that was never dealt (the option set during this game) waits for the
    // next game.
    const std::int32_t id =
        deck && !deck->library.empty()
            ? drawfromdeck(program, *deck)
            : state.wordids[program.services().random.between(1, state.wordcount) - 1];
    if (!storepresent(program, game)) {
        return std::nullopt;
    }
    // A library that cannot be used now is said so and the word on display stays: an empty
    // word would be logged with the next verdict. The countdown waits while the host reads.
    const auto unusable = [&] {
        if (store.fault() == StoreFault::none) {
            return false;
        }
        game.setperiod("时钟1", 0);
        tellstorefault(program, store);
        game.setperiod("时钟1", ui::findcontrol(game.definition(), "时钟1")->period);
        return true;
    };
    store.openstore(program.storepath());
    if (unusable()) {
        return std::nullopt;
    }
    const std::int32_t result = store.runquery("select * from ciyu where ID=" + inttext(id));
    if (unusable()) {
        return std::nullopt;
    }
    const Text word = readword(program, store, result);
    game.settext("xianshibiaoqian", word);
    return word;
}

Text rangecaption(const std::vector<Text>& range, const Text& theme) {
    if (!theme.empty()) {
        return "本轮主题："_t + theme;
    }
    if (range.empty()) {
        return {};
    }
    Text caption = "出题范围："_t;
    for (std::size_t at = 0; at < range.size(); ++at) {
        caption += (at == 0 ? Text() : "、"_t) + range[at];
    }
    return caption;
}

} // namespace vantrel
