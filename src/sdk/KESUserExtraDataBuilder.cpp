/*
 * Completes the builder's own fields with defaults, then copies them into a fresh record. The
 * defaults stay in the builder, so a second call on it repeats the first call's times unless they
 * are set back to 0.
 */
#include "sdk/KESUserExtraDataBuilder.h"

#include <chrono>
#include <ctime>

namespace KesSDK {

// On a device at UTC+8, 12:00 UTC is 20:00 local time, so the result is 28,800,000 ms ahead of the
// real epoch time.
int64_t KESUserExtraDataBuilder::localNowMillis() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  const std::time_t asUtc = timegm(&local);  // the local wall time taken as UTC
  // The remainder is negative for a clock before 1970; adding 1000 keeps it within 0 to 999, so
  // -250 becomes 750.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return static_cast<int64_t>(asUtc) * 1000 + (ms < 0 ? ms + 1000 : ms);
}

KESUserExtraData KESUserExtraDataBuilder::builder() {
  auto orOne = [](NullableString& s, const char* def) {
    if (!s || s->empty()) s = def;
  };
  // One reading of the clock, so both times agree to the millisecond.
  const auto now = localNowMillis();
  if (roleCreateTime == 0) roleCreateTime = now;
  if (roleLevelUpTime == 0) roleLevelUpTime = now;
  orOne(vip, "0");
  orOne(professionID, "1");
  orOne(professionName, "1");
  orOne(power, "1");
  orOne(partyID, "1");
  orOne(partyName, "1");

  KESUserExtraData d;
  d.dataType = dataType;
  d.roleID = roleID;
  d.roleName = roleName;
  d.roleLevel = roleLevel;
  d.serverID = serverID;
  d.serverName = serverName;
  d.moneyNum = moneyNum;
  d.roleCreateTime = roleCreateTime;
  d.roleLevelUpTime = roleLevelUpTime;
  d.vip = vip;
  d.roleGender = roleGender;
  d.professionID = professionID;
  d.professionName = professionName;
  d.power = power;
  d.partyID = partyID;
  d.partyName = partyName;
  return d;
}

}  // namespace KesSDK
