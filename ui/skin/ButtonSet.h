#pragma once

#include "ui/skin/BitmapBtn.h"

#include <memory>
#include <utility>
#include <vector>

// A dialog's skinned buttons by identifier, in the order they were made. Several buttons may
// share an identifier (labels); the first one made answers for it.
class CButtonSet {
public:
    // Makes a button kept under id; set it up with SetUpSkinButton.
    CBitmapBtn& Add(int id);
    // The button kept under id, or the first one made when none is (a dialog never asks for an
    // identifier it did not make).
    CBitmapBtn& operator[](int id);
    const CBitmapBtn& operator[](int id) const;
    // Repaints every button.
    void Invalidate();

private:
    std::vector<std::pair<int, std::unique_ptr<CBitmapBtn>>> buttons_;
};
