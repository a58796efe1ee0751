#pragma once
// Money: the wallet, soft coins and premium currency. The setters store what they are given:
// funds are checked by the purchase that spends them, and the only clamp is the save file's
// reader turning a negative stored amount into 0.

#include <cstdint>

namespace game {

class Money {
public:
    std::int32_t Coins() const { return _coins; }
    void SetCoins(std::int32_t value) { _coins = value; }
    std::int32_t Premia() const { return _premia; }
    void SetPremia(std::int32_t value) { _premia = value; }

private:
    std::int32_t _coins = 0;
    std::int32_t _premia = 0;
};

}  // namespace game
