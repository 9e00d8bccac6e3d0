// The console commands the game adds and the state it reports, one file per command family:
// the stats (`stat`), the mode machine (`mode`) and the content database (`database`), with the
// argument readers they share. Each command throws std::runtime_error with the reply's error text.
#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace game::automation {

// A required argument of the request, or an error naming it.
std::int32_t IntArg(const nlohmann::json& request, const char* name);
float FloatArg(const nlohmann::json& request, const char* name);
std::string TextArg(const nlohmann::json& request, const char* name);

nlohmann::json StatsJson();
nlohmann::json StatCommand(const nlohmann::json& request);
nlohmann::json ModeJson();
nlohmann::json ModeCommand(const nlohmann::json& request);
nlohmann::json DatabaseCommand(const nlohmann::json& request);

}  // namespace game::automation
