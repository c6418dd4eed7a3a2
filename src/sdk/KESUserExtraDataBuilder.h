// KESUserExtraDataBuilder: puts together a KESUserExtraData. Set the fields,
// then builder() fills the unset ones (both times become the current time when
// 0; vip becomes "0" and the profession, power and party texts "1" when null or
// empty) and copies all sixteen into a new record.
#pragma once
#include "sdk/Builder.h"
#include "sdk/KESUserExtraData.h"

namespace KesSDK {

class KESUserExtraDataBuilder : public Builder<KESUserExtraData> {
 public:
  int dataType = 0;
  NullableString roleID;
  NullableString roleName;
  NullableString roleLevel;
  int serverID = 0;
  NullableString serverName;
  int moneyNum = 0;
  int64_t roleCreateTime = 0;
  int64_t roleLevelUpTime = 0;
  NullableString vip;
  int roleGender = 0;
  NullableString professionID;
  NullableString professionName;
  NullableString power;
  NullableString partyID;
  NullableString partyName;

  KESUserExtraData builder() override;

  // The device's local clock read as if it were UTC, in whole milliseconds
  // since 1970-01-01 00:00.
  static int64_t localNowMillis();
};

}  // namespace KesSDK
