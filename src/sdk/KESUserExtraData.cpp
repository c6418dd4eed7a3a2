/*
 * Turns a role record into wire text in two steps: toJson builds the object, toJsonText prints it
 * on one line.
 */
#include "sdk/KESUserExtraData.h"

namespace KesSDK {
namespace {
// A missing text becomes JSON null, so its member still appears; an empty string stays "".
nlohmann::ordered_json text(const NullableString& s) {
  return s ? nlohmann::ordered_json(*s) : nlohmann::ordered_json();
}
}  // namespace

nlohmann::ordered_json KESUserExtraData::toJson() const {
  // ordered_json keeps insertion order, so the order of these assignments is the wire order.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["dataType"] = dataType;
  j["roleID"] = text(roleID);
  j["roleName"] = text(roleName);
  j["roleLevel"] = text(roleLevel);
  j["serverID"] = serverID;
  j["serverName"] = text(serverName);
  j["moneyNum"] = moneyNum;
  j["roleCreateTime"] = roleCreateTime;
  j["roleLevelUpTime"] = roleLevelUpTime;
  j["vip"] = text(vip);
  j["roleGender"] = roleGender;
  j["professionID"] = text(professionID);
  j["professionName"] = text(professionName);
  j["power"] = text(power);
  j["partyID"] = text(partyID);
  j["partyName"] = text(partyName);
  return j;
}

std::string KESUserExtraData::toJsonText() const {
  // With the default handler, invalid UTF-8 in a name would throw; here it is replaced.
  return toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace KesSDK
