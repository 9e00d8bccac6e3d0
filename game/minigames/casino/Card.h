// One playing card of the blackjack table: the name of its picture and its value, read from the
// last character of that name: "e" (ace) 11; "k", "g", "n" and "0" (jack, king, queen, ten) 10;
// a digit 2 to 9 that digit. A name ending in anything else is worth 0. Immutable once made.
#pragma once
#include <cstdint>
#include <string>

namespace game {

class Card {
public:
    explicit Card(std::string pictureName) : picture_(std::move(pictureName)), point_(PointOf(picture_)) {}

    // The card picture's name ("hearts_queen"); its template is "Casino/Cards/" + name.
    const std::string& picture() const { return picture_; }
    std::int32_t Point() const { return point_; }
    bool IsAce() const { return point_ == 11; }

    static std::int32_t PointOf(const std::string& pictureName) {
        if (pictureName.empty()) return 0;
        const char last = pictureName.back();
        switch (last) {
            case 'e': return 11;
            case 'k':
            case 'g':
            case 'n':
            case '0': return 10;
            default: return last >= '2' && last <= '9' ? last - '0' : 0;
        }
    }

private:
    std::string picture_;
    std::int32_t point_;
};

}  // namespace game
