// Log renderings of the four row types.
#include <sstream>

#include "game/content/Activities.h"
#include "game/content/ActivitiesDetail.h"
#include "game/content/Events.h"
#include "game/content/Jobs.h"

namespace game {
namespace {
// Spells a flag as a word, since a stream without std::boolalpha would print 1 or 0. The result
// points to a string literal, so it stays valid after the call.
const char* Bool(bool b) { return b ? "True" : "False"; }
}  // namespace

// Builds one line of Name=value pairs in a stream local to the call, so no formatting state
// carries over between rows. Texts go in as they are, without quotes or escapes: the line is meant
// for reading, not for parsing back.
std::string Activities::ToString() const {
    std::ostringstream s;
    s << "[Id=" << Id << ", Description=" << Description << ", ActivityName=" << ActivityName
      << ", IsActive=" << Bool(IsActive) << ", WillShowRewardedVideo=" << Bool(WillShowRewardedVideo)
      << ", ActivityType=" << ActivityType << ", CompletionCount=" << CompletionCount << ", EventId=" << EventId
      << ", Energy=" << Energy << ", Health=" << Health << ", Happiness=" << Happiness << ", Family=" << Family
      << ", FamilyMember=" << FamilyMember << ", RequiredLevel=" << RequiredLevel << ", Priority=" << Priority
      << ", IconIndex=" << IconIndex << ", DependingActivityId=" << DependingActivityId << "]";
    return s.str();
}

std::string ActivitiesDetail::ToString() const {
    std::ostringstream s;
    s << "[Id=" << Id << ", Description=" << Description << ", ActivityId=" << ActivityId << "]";
    return s.str();
}

// EventTime uses the stream's default format of six significant digits: 90 prints as 90, 0.5 as
// 0.5 and 1234567 as 1.23457e+06.
std::string Events::ToString() const {
    std::ostringstream s;
    s << "[Id=" << Id << ", Description=" << Description << ", EventName=" << EventName
      << ", IsTimeBased=" << Bool(IsTimeBased) << ", ActivityId=" << ActivityId << ", LargeIconIndex=" << LargeIconIndex
      << ", SmallIconIndex=" << SmallIconIndex << ", EventTime=" << EventTime
      << ", DependingActivityId=" << DependingActivityId << "]";
    return s.str();
}

// A new field in the struct appears in the log only once it is added to this list by hand. A
// default-made row starts "[Id=0, Description=, JobType=, Reward=0".
std::string Jobs::ToString() const {
    std::ostringstream s;
    s << "[Id=" << Id << ", Description=" << Description << ", JobType=" << JobType << ", Reward=" << Reward
      << ", Energy=" << Energy << ", Health=" << Health << ", Happiness=" << Happiness
      << ", RequiredLevel=" << RequiredLevel << ", CompletionCount=" << CompletionCount << ", IconIndex=" << IconIndex
      << "]";
    return s.str();
}

}  // namespace game
