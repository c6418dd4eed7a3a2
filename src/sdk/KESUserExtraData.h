// KESUserExtraData: the role data the game submits after a login. A plain
// record; on the wire it is one JSON object with the sixteen members in the
// order below (strings may be null). Made by KESUserExtraDataBuilder.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace KesSDK {

using NullableString = std::optional<std::string>;

class KESUserExtraData {
 public:
  int dataType = 0;
  NullableString roleID;
  NullableString roleName;
  NullableString roleLevel;
  int serverID = 0;
  NullableString serverName;
  int moneyNum = 0;
  int64_t roleCreateTime = 0;   // milliseconds since 1970-01-01 00:00
  int64_t roleLevelUpTime = 0;  // milliseconds since 1970-01-01 00:00
  NullableString vip;
  int roleGender = 0;
  NullableString professionID;
  NullableString professionName;
  NullableString power;
  NullableString partyID;
  NullableString partyName;

  // The wire form: members in field order.
  nlohmann::ordered_json toJson() const;
  std::string toJsonText() const;
};

}  // namespace KesSDK
