/*
 * Breaks coloured spans into lines and positions the resulting runs. The spans are first cut into
 * words, blanks and line breaks, then LineBuilder distributes these over lines, and finally Layout
 * merges neighbouring pieces of one span into runs and aligns each line. Until that last step the
 * text is held as views into the spans, so the spans must stay alive and unchanged throughout the
 * pass.
 */
#include "engine/ui/text_layout.hpp"

#include <string_view>

namespace brindle {
namespace {

enum class ItemKind { Word, Space, Newline };

// A stretch of text from one span; the index leads back to the span's tint, and the view does not
// own its characters.
struct Piece {
    int span = 0;
    std::string_view text;
};

// A word or blank run may hold several pieces when a colour changes inside it, yet it is measured
// and wrapped as one unit.
struct Item {
    ItemKind kind = ItemKind::Word;
    std::vector<Piece> pieces;
    float width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;
};

// A little slack so that a line that fits exactly is not wrapped by rounding noise.
constexpr float FIT_SLACK = 0.001f;

bool isSpace(char c) { return c == ' ' || c == '\t'; }

ItemKind kindOf(char c) {
    if (c == '\n') return ItemKind::Newline;
    return isSpace(c) ? ItemKind::Space : ItemKind::Word;
}

std::string joined(const std::vector<Piece>& pieces) {
    std::string text;
    for (const Piece& piece : pieces) text.append(piece.text);
    return text;
}

// Splits the spans into words, runs of blanks and line breaks; a word may run across colour spans.
std::vector<Item> itemize(const std::vector<RichTextSpan>& spans, const IFontMetrics& font) {
    std::vector<Item> items;
    for (size_t s = 0; s < spans.size(); ++s) {
        const std::string_view text = spans[s].Text;
        size_t i = 0;
        while (i < text.size()) {
            const ItemKind kind = kindOf(text[i]);
            // A line break is never merged with the next, so "a\n\nb" gives two break items and an
            // empty line between the words.
            size_t end = i + 1;
            if (kind != ItemKind::Newline)
                while (end < text.size() && kindOf(text[end]) == kind) ++end;
            const Piece piece{static_cast<int>(s), text.substr(i, end - i)};
            // Joining with the previous item lets a word continue across spans: "ab" and "cd" in
            // two colours become one word of two pieces, with no wrap point between them.
            if (kind != ItemKind::Newline && !items.empty() && items.back().kind == kind) {
                items.back().pieces.push_back(piece);
            } else {
                items.push_back({kind, {piece}, 0});
            }
            i = end;
        }
    }
    // Measured only after all spans are read, because later spans can still extend an item.
    for (Item& item : items)
        if (item.kind != ItemKind::Newline) item.width = font.Measure(joined(item.pieces));
    return items;
}

// Steps over UTF-8 continuation bytes (binary 10xxxxxx), so a cut does not land inside a
// multi-byte character.
size_t nextCodePoint(std::string_view text, size_t at) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

// Cuts a word's pieces at a byte offset of their joined text.
void splitPieces(const std::vector<Piece>& pieces, size_t offset, std::vector<Piece>& head, std::vector<Piece>& tail) {
    // Both outputs are cleared first, so the caller can reuse them. Pieces "ab" and "cde" cut at
    // offset 3 give head "ab", "c" and tail "de"; the span index is kept on both sides of the cut.
    head.clear();
    tail.clear();
    for (const Piece& piece : pieces) {
        if (offset >= piece.text.size()) {
            head.push_back(piece);
            offset -= piece.text.size();
        } else if (offset == 0) {
            tail.push_back(piece);
        } else {
            head.push_back({piece.span, piece.text.substr(0, offset)});
            tail.push_back({piece.span, piece.text.substr(offset)});
            offset = 0;
        }
    }
}

// Longest prefix (whole code points, at least one) of the word that fits into the width.
size_t fittingPrefix(const std::string& word, float width, const IFontMetrics& font) {
    // The first code point is accepted without measuring. This guarantees progress, so splitting
    // ends even at width zero.
    size_t best = nextCodePoint(word, 0);
    while (best < word.size()) {
        const size_t next = nextCodePoint(word, best);
        if (font.Measure(std::string_view(word).substr(0, next)) > width + FIT_SLACK) break;
        best = next;
    }
    return best;
}

// Fills lines greedily from left to right. Blanks wait in pending until the next word decides
// whether they are placed or dropped. It keeps references to the font and settings, and Build
// moves the lines out, so an instance serves one call.
class LineBuilder {
public:
    LineBuilder(const IFontMetrics& font, const TextLayoutSettings& settings) : font(font), settings(settings) {}

    std::vector<Line> Build(const std::vector<Item>& items) {
        lines.push_back({});
        for (const Item& item : items) {
            switch (item.kind) {
                case ItemKind::Newline:
                    // Blanks before an explicit break are discarded, so they neither widen the old
                    // line nor indent the new one.
                    pending.clear();
                    pendingWidth = 0;
                    lines.push_back({});
                    break;
                case ItemKind::Space:
                    pending.insert(pending.end(), item.pieces.begin(), item.pieces.end());
                    pendingWidth += item.width;
                    break;
                case ItemKind::Word:
                    addWord(item);
                    break;
            }
        }
        // Blanks are only placed before a following word, so no line ends in blanks.
        return std::move(lines);
    }

private:
    void addWord(const Item& word) {
        Line* line = &lines.back();
        // An empty line never wraps, which avoids a blank line before an overlong word. At Width
        // 100, a line of 60 with blanks of 5 and a word of 40 reaches 105, so the word moves down.
        const bool wraps = settings.Wrap && !line->pieces.empty() &&
                           line->width + pendingWidth + word.width > settings.Width + FIT_SLACK;
        if (wraps) {
            lines.push_back({});
            // Fetched again because push_back may reallocate the vector and invalidate the old
            // pointer.
            line = &lines.back();
        } else {
            line->pieces.insert(line->pieces.end(), pending.begin(), pending.end());
            line->width += pendingWidth;
        }
        pending.clear();
        pendingWidth = 0;
        // Splitting is reached only when wrapping is on and the overlong word is alone on its
        // line.
        if (!settings.Wrap || word.width <= settings.Width + FIT_SLACK || !line->pieces.empty()) {
            append(*line, word.pieces, word.width);
            return;
        }
        // A word wider than the whole line is split between characters.
        std::vector<Piece> rest = word.pieces;
        std::vector<Piece> head, tail;
        while (true) {
            const std::string text = joined(rest);
            const float width = font.Measure(text);
            if (width <= settings.Width + FIT_SLACK) {
                // The remainder leaves its line open, so following words can continue after it.
                append(lines.back(), rest, width);
                return;
            }
            const size_t cut = fittingPrefix(text, settings.Width, font);
            splitPieces(rest, cut, head, tail);
            append(lines.back(), head, font.Measure(std::string_view(text).substr(0, cut)));
            // Nothing is left when the final code point alone is wider than the line; it is placed
            // anyway.
            if (tail.empty()) return;
            lines.push_back({});
            rest = tail;
        }
    }

    static void append(Line& line, const std::vector<Piece>& pieces, float width) {
        line.pieces.insert(line.pieces.end(), pieces.begin(), pieces.end());
        line.width += width;
    }

    const IFontMetrics& font;
    const TextLayoutSettings& settings;
    std::vector<Line> lines;
    std::vector<Piece> pending;
    float pendingWidth = 0;
};

}  // namespace

TextLayoutResult TextLayout::Layout(const std::vector<RichTextSpan>& spans, const IFontMetrics& font,
                                    const TextLayoutSettings& settings) {
    TextLayoutResult result;
    // No spans means zero lines and zero height, whereas a non-empty span list yields at least one
    // line.
    if (spans.empty()) return result;
    const std::vector<Line> lines = LineBuilder(font, settings).Build(itemize(spans, font));
    const float lineHeight = font.LineHeight();
    const float advance = lineHeight * settings.LineSpacing;
    result.LineCount = static_cast<int>(lines.size());
    // The first line counts in full and further ones by the advance: line height 20, spacing 1.5
    // and 3 lines give 20 + 30 * 2 = 80.
    result.Height = lineHeight + advance * static_cast<float>(result.LineCount - 1);
    // Centred in a height of 100, those 80 units start at 10. The value turns negative when the
    // text is taller than the rectangle, so it then overflows upwards too.
    const float top = (settings.Height - result.Height) * VerticalFactor(settings.Alignment);
    const float hf = HorizontalFactor(settings.Alignment);

    for (size_t l = 0; l < lines.size(); ++l) {
        // Runs of one span are measured whole so that kerning inside them counts.
        std::vector<TextRun> runs;
        float width = 0;
        const auto& pieces = lines[l].pieces;
        for (size_t p = 0; p < pieces.size();) {
            size_t q = p;
            std::string text;
            while (q < pieces.size() && pieces[q].span == pieces[p].span) text.append(pieces[q++].text);
            TextRun run;
            run.Text = std::move(text);
            run.Tint = spans[pieces[p].span].Tint;
            run.X = width;
            run.Width = font.Measure(run.Text);
            run.Line = static_cast<int>(l);
            run.Y = top + advance * static_cast<float>(l);
            width += run.Width;
            runs.push_back(std::move(run));
            p = q;
        }
        // Known only after all runs of the line are measured, so X is first gathered from zero and
        // shifted here. Width 200, a line of 120 and right alignment shift by 80.
        const float offset = (settings.Width - width) * hf;
        for (TextRun& run : runs) {
            run.X += offset;
            result.Runs.push_back(std::move(run));
        }
        if (width > result.Width) result.Width = width;
    }
    return result;
}

}  // namespace brindle
