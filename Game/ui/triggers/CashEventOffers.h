#pragma once

// The cash-event popups' offers, shared by their triggers and tests.

class GPMDBCashItemTemplate;

namespace Game::CashEventOffers {

// The cash-item category a combo button offers for its parameter number: the old popup maps 7, 8, 9 to
// 54, 55, 56 (others 0), the new one takes the number itself.
int ComboCategory(bool newPopup, int number);
// The first real-money cash item (payment kind 2) of the category, in file order; null when none or id 0.
const GPMDBCashItemTemplate* FindComboCashItem(int category);

} // namespace Game::CashEventOffers
