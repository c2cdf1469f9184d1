#pragma once
// Anything the purse can pay for: an id and a price in coins.
#include <string>

namespace Hollowpine::Multiplication::App::Player {

class IPurchasableItem {
public:
    virtual ~IPurchasableItem() = default;
    [[nodiscard]] virtual std::string ItemId() const = 0;
    [[nodiscard]] virtual int Price() const = 0;
};

} // namespace Hollowpine::Multiplication::App::Player
