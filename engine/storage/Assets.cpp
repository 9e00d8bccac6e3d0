/*
 * Finds a data asset by its relative name and returns its text or parsed JSON. LoadJson chains
 * ReadText and ParseJson, and the step that fails logs its own error, so a caller that gets
 * nullopt has only to handle the absence.
 */
#include "engine/storage/Assets.h"

#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/Paths.h"
#include "engine/storage/SafeFile.h"

namespace engine {
namespace {

// Names the asset without the root that held it: a.json is reported as assets/a.json whichever
// root supplied it.
std::string DisplayName(const std::string& relPath) { return "assets/" + relPath; }

}  // namespace

std::optional<std::string> Assets::ReadText(const std::string& relPath) {
    auto file = Paths::FindAsset(relPath);
    if (!file) {
        if (!Paths::IsSafeRelativePath(relPath)) return std::nullopt;  // FindAsset said why
        std::string searched;
        // Lists the roots in search order, so the error line shows every place that was tried.
        for (const auto& root : Paths::AssetRoots()) searched += (searched.empty() ? "" : ", ") + root.string();
        Log::Error(Log::Cat(DisplayName(relPath), ": asset not found (searched ", searched, ")"));
        return std::nullopt;
    }
    FileRead read = ReadWholeFile(*file);
    if (read.status != ReadStatus::Ok) {
        Log::Error(Log::Cat(DisplayName(relPath), ": ", read.error));
        return std::nullopt;
    }
    return std::move(read.text);
}

std::optional<nlohmann::json> Assets::LoadJson(const std::string& relPath) {
    auto text = ReadText(relPath);
    if (!text) return std::nullopt;
    return ParseJson(*text, DisplayName(relPath));
}

std::optional<nlohmann::json> Assets::ParseJson(std::string_view text, const std::string& nameForErrors) {
    JsonParseOutcome parsed = ParseJsonText(text, nameForErrors);
    if (!parsed.value) Log::Error(parsed.error);
    return std::move(parsed.value);
}

}  // namespace engine
