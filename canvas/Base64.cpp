/*
 * Converts bytes to padded Base64 text and back, packing three bytes or four characters into one
 * 24-bit group. Encoding indexes the alphabet string, and decoding uses a reverse table built from
 * that same string at compile time. Both run whole groups through a loop and treat a shorter last
 * group separately.
 */
#include "canvas/Base64.h"

#include <array>

namespace crayvelle {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Any value with one of the two high bits set marks a character outside the alphabet.
constexpr std::uint8_t notInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(notInAlphabet);
    for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
    return table;
}

constexpr std::array<std::uint8_t, 256> decodeTable = MakeDecodeTable();

std::uint32_t Sextet(char c) { return decodeTable[static_cast<unsigned char>(c)]; }

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    // Rounds up to whole groups and prefills with '=', so the tail code writes only characters
    // that carry data: 4 bytes give (4 + 2) / 3 * 4 = 8 characters, the last two left as '='.
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    char* out = text.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, out += 4) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out[0] = alphabet[group >> 18];
        out[1] = alphabet[(group >> 12) & 63];
        out[2] = alphabet[(group >> 6) & 63];
        out[3] = alphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 0) return text;
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
    out[0] = alphabet[group >> 18];
    out[1] = alphabet[(group >> 12) & 63];
    if (rest == 2) out[2] = alphabet[(group >> 6) & 63];
    return text;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // Non-empty text has at least four characters after the length check, so size() - 2 stays in
    // range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 - padding);
    std::uint8_t* out = bytes.data();
    const std::size_t fullEnd = text.size() - (padding ? 4 : 0);
    for (std::size_t i = 0; i < fullEnd; i += 4, out += 3) {
        const std::uint32_t a = Sextet(text[i]), b = Sextet(text[i + 1]), c = Sextet(text[i + 2]),
                            d = Sextet(text[i + 3]);
        // Alphabet values end at 63, so one test of the combined high bits catches a bad character
        // in any position, including an '=' before the last group.
        if (((a | b | c | d) & 0xC0) != 0) return std::nullopt;
        const std::uint32_t group = (a << 18) | (b << 12) | (c << 6) | d;
        out[0] = static_cast<std::uint8_t>(group >> 16);
        out[1] = static_cast<std::uint8_t>(group >> 8);
        out[2] = static_cast<std::uint8_t>(group);
    }
    if (padding == 0) return bytes;

    // The last group carries one or two bytes; the bits beyond them must be zero.
    const std::uint32_t a = Sextet(text[fullEnd]), b = Sextet(text[fullEnd + 1]);
    const std::uint32_t c = padding == 1 ? Sextet(text[fullEnd + 2]) : 0;
    if (((a | b | c) & 0xC0) != 0) return std::nullopt;
    const std::uint32_t group = (a << 18) | (b << 12) | (c << 6);
    // "QQ==" leaves the low 16 bits zero and gives 0x41, while "QR==" sets bit 12 and is refused,
    // so each byte sequence has just one accepted spelling.
    if ((group & (padding == 1 ? 0xFFu : 0xFFFFu)) != 0) return std::nullopt;
    out[0] = static_cast<std::uint8_t>(group >> 16);
    if (padding == 1) out[1] = static_cast<std::uint8_t>(group >> 8);
    return bytes;
}

}  // namespace crayvelle
