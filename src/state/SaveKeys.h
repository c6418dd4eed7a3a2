// SaveKeys: the names of the keys the game keeps in the preference store, and
// the rule for keys built from a prefix and a number ("level16", "NewLevel4":
// the number in plain decimal, no leading zeros, no separator).
#pragma once
#include <string>

namespace state::keys {

inline constexpr const char* Sound = "Sound";            // int 0/1 switch; also a float volume
inline constexpr const char* Music = "Music";            // float 0..1
inline constexpr const char* Music00 = "Music00";        // float 1 once a music volume was saved
inline constexpr const char* Sound00 = "Sound00";        // float 1 once an effects volume was saved
inline constexpr const char* TotalCoins = "TotalCoins";  // coins of bus selection and the fuel station
inline constexpr const char* Coins = "coins";            // coins of the garage
inline constexpr const char* VehicleNo = "VehicleNo";
inline constexpr const char* BusDriven = "BusDriven";          // body of BusDefinition::Bodies the missions build
inline constexpr const char* Bus = "Bus";                      // "Bus" + n: garage bus n (1..4) is bought
inline constexpr const char* CurrentLevels = "CurrentLevels";  // read and written through LevelChain
inline constexpr const char* CurrentLevels2 = "CurrentLevels2";
inline constexpr const char* LevelOpens = "LevelOpens";
inline constexpr const char* Levels = "levels";
inline constexpr const char* Permission = "permission";
inline constexpr const char* PlayerName = "player";  // string
inline constexpr const char* AdsNum = "AdsNum";
inline constexpr const char* Logo = "Logo";
// The level unlock keys; LevelChain builds them, with the level numbers.
inline constexpr const char* RouteUnlock = "level";       // "level" + n opens route level n + 1
inline constexpr const char* ParkingUnlock = "NewLevel";  // "NewLevel" + n opens parking level n + 1

// prefix followed by n in plain decimal.
inline std::string numbered(const std::string& prefix, int n) { return prefix + std::to_string(n); }

}  // namespace state::keys
