// Fuzzes the match-3 level file reader: any text gives either a level or an error that names the
// file, never a crash or both; a level that reads makes a board that plays: a few valid swaps, a
// bomb and the end-of-level bonus all resolve and leave the board its shape.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/match3/Board.h"
#include "engine/match3/Level.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Folder();  // a quiet console
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::match3::LevelParse parsed = engine::match3::ParseLevel(text, "fuzz.json");
    if (parsed.level.has_value() != parsed.error.empty()) __builtin_trap();
    if (!parsed.level) {
        if (parsed.error.rfind("fuzz.json", 0) != 0) __builtin_trap();
        return 0;
    }
    const engine::match3::Level& level = *parsed.level;
    engine::match3::Board board(level, size + 1);
    for (int turn = 0; turn < 3; ++turn) {
        const auto moves = board.ValidMoves();
        if (moves.empty()) break;
        const engine::match3::Move& m = moves[(size + static_cast<std::size_t>(turn)) % moves.size()];
        if (!board.Swap(m.from, m.to).accepted) __builtin_trap();  // a valid swap is never refused
    }
    board.UseBooster(engine::match3::BoosterType::Bomb, {level.rows / 2, level.cols / 2});
    board.PlayBonus();
    if (board.Rows().size() != static_cast<std::size_t>(level.rows)) __builtin_trap();
    return 0;
}
