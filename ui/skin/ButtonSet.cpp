/*
 * Owns skinned buttons in the order they were added and finds them by identifier through a linear
 * search.
 */
#include "ui/skin/ButtonSet.h"

#include <utility>

CBitmapBtn& CButtonSet::Add(int id) {
    return *buttons_.emplace_back(id, std::make_unique<CBitmapBtn>()).second;
}

const CBitmapBtn& CButtonSet::operator[](int id) const {
    for (const auto& [button_id, button] : buttons_) {
        if (button_id == id) {
            return *button;
        }
    }
    // An identifier that matches nothing gives the first button added.
    return *buttons_.front().second;
}

CBitmapBtn& CButtonSet::operator[](int id) {
    return const_cast<CBitmapBtn&>(std::as_const(*this)[id]);
}

void CButtonSet::Invalidate() {
    for (auto& entry : buttons_) {
        entry.second->invalidate();
    }
}
