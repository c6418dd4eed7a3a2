// Builder<T>: something that puts together a T from the values set on it
// (KESUserExtraDataBuilder makes the role data record).
#pragma once

namespace KesSDK {

template <class T>
class Builder {
 public:
  virtual ~Builder() = default;
  virtual T builder() = 0;
};

}  // namespace KesSDK
