/*
 * Turns marked-up text into coloured spans in three passes. A scan cuts the input into text and
 * tag tokens that view the caller's string, pairing marks the tags that have a partner, and a last
 * walk copies text into spans under a stack of colours. Pairing has to finish before the walk,
 * because whether an opening tag counts as markup depends on what follows it.
 */
#include "engine/ui/rich_text.hpp"

namespace brindle {
namespace {

enum class TokenKind { Text, Open, Close };

struct Token {
    TokenKind kind = TokenKind::Text;
    std::string_view text;
    Color color;
    // Tags start out false and are set by matchTags; a tag left false is shown through its raw
    // text.
    bool matched = false;
};

constexpr std::string_view OPEN_PREFIX = "<color=";
constexpr std::string_view CLOSE_TAG = "</color>";

// Reads a tag that starts at text[0] == '<'; returns its length, 0 when it is not a well-formed colour tag.
size_t readTag(std::string_view text, Token& token) {
    if (text.starts_with(CLOSE_TAG)) {
        token.kind = TokenKind::Close;
        return CLOSE_TAG.size();
    }
    if (!text.starts_with(OPEN_PREFIX)) return 0;
    const size_t end = text.find('>', OPEN_PREFIX.size());
    if (end == std::string_view::npos) return 0;
    const auto color = Color::FromHex(text.substr(OPEN_PREFIX.size(), end - OPEN_PREFIX.size()));
    if (!color) return 0;
    token.kind = TokenKind::Open;
    token.color = *color;
    return end + 1;
}

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t textStart = 0;
    size_t i = 0;
    auto flushText = [&](size_t upTo) {
        if (upTo > textStart) tokens.push_back({TokenKind::Text, text.substr(textStart, upTo - textStart), {}, true});
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        Token tag;
        const size_t length = readTag(text.substr(i), tag);
        if (length == 0) {
            // Steps one character rather than past the rejected tag, so a valid tag that begins
            // inside it is still found. When the opening prefix is written twice in a row, the
            // second copy can start a tag while the first stays text.
            ++i;
            continue;
        }
        flushText(i);
        tag.text = text.substr(i, length);
        tokens.push_back(tag);
        i += length;
        textStart = i;
    }
    flushText(text.size());
    return tokens;
}

// Pairs opening and closing tags; whatever stays unpaired is shown as text.
void matchTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == TokenKind::Close && !open.empty()) {
            // A closing tag pairs with the innermost open one: with two opening tags and a single
            // closing tag, the second opening tag is matched and the first is shown as written.
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}

}  // namespace

std::vector<RichTextSpan> RichText::Parse(std::string_view text, bool markup) {
    std::vector<RichTextSpan> spans;
    if (text.empty()) return spans;
    if (!markup) {
        spans.push_back({std::string(text), std::nullopt});
        return spans;
    }
    std::vector<Token> tokens = tokenize(text);
    matchTags(tokens);
    std::vector<Color> colors;
    auto append = [&](std::string_view piece) {
        const std::optional<Color> tint = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        // An unmatched tag and the text around it are separate tokens of one colour, as are nested
        // tags that repeat a colour; joining them here keeps neighbouring spans different.
        if (!spans.empty() && spans.back().Tint == tint) {
            spans.back().Text.append(piece);
        } else {
            spans.push_back({std::string(piece), tint});
        }
    };
    for (const Token& token : tokens) {
        if (!token.matched) {
            append(token.text);
        } else if (token.kind == TokenKind::Open) {
            colors.push_back(token.color);
        } else if (token.kind == TokenKind::Close) {
            // The stack cannot be empty here: matchTags marks a closing tag only together with an
            // earlier opening tag, whose colour has been pushed.
            colors.pop_back();
        } else {
            append(token.text);
        }
    }
    return spans;
}

std::string RichText::StripTags(std::string_view text) {
    std::string plain;
    for (const RichTextSpan& span : Parse(text)) plain += span.Text;
    return plain;
}

}  // namespace brindle
