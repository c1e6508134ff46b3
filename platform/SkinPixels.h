// The skin's pixels as the screen holds them: 24-bit rows (BMP order, each
// padded to 4 bytes) made 32-bit (blue, green, red, then a zero byte), so
// that the window copies its artwork onto the screen's format without a
// conversion at every paint.
#pragma once

#include <cstdint>
#include <span>

// `rows24` holds `height` rows of `width` pixels, each padded to 4 bytes;
// `out` receives them as width x height 32-bit pixels, in the same order.
// False when either buffer is not of that size.
bool ExpandSkinRows(std::span<const std::uint8_t> rows24, std::int32_t width, std::int32_t height,
                    std::span<std::uint8_t> out);
