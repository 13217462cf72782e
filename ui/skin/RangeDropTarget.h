#pragma once

#include "platform/window/DragDrop.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A drop target for function identifiers: it takes dragged text that is a decimal number inside
// its range and refuses everything else. The owner learns of a taken drag moving over it, of
// that drag leaving, and of the drop; a refused drag tells it nothing.
class RangeDropTarget final : public platform::DropTarget {
public:
    struct Handlers {
        std::function<void(int32_t)> over;
        std::function<void()> leave;
        std::function<void(int32_t)> drop;
    };

    RangeDropTarget(int32_t minimum, int32_t maximum, Handlers handlers);

    bool drag_enter(const std::u16string& text, platform::Point point) override;
    bool drag_over(const std::u16string& text, platform::Point point) override;
    void drag_leave() override;
    bool drop(const std::u16string& text, platform::Point point) override;

    // The identifier a dragged text carries: its decimal number; nothing for other text.
    static std::optional<int32_t> DraggedIdentifier(const std::u16string& text);

private:
    std::optional<int32_t> InRange(const std::u16string& text) const;

    int32_t minimum_;
    int32_t maximum_;
    Handlers handlers_;
    bool accepted_ = false;
};
