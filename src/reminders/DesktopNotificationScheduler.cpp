// The desktop's scheduler and its file.
#include "reminders/DesktopNotificationScheduler.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "reminders/Calendar.h"
#include "reminders/DateTimeFormat.h"

namespace bw {

namespace {
using Json = nlohmann::json;

// Ids count up from 1 to this and then start again from the lowest free one, so that every id
// written is one the reader takes; far below the end of the 64-bit range, so no count overflows.
constexpr std::int64_t kMaxId = 1'000'000'000'000'000;

// Position stands for the enum's numeric value in both directions: Write indexes this table by the
// value and ReadName turns the position back into one. Reordering it, or the enum, changes what
// files already on disk mean, and an enumerator without an entry would make Write read past the
// end.
constexpr const char* kImportance[] = {"low", "default", "high"};
constexpr const char* kLockScreen[] = {"secret", "private", "public"};

// Finds v among the names by exact, case-sensitive comparison and casts its position to Enum:
// "high" stands at position 2 of kImportance, so out becomes the enumerator with value 2. When
// nothing matches, out keeps what it held.
template <class Enum, std::size_t N>
bool ReadName(const Json& v, const char* const (&names)[N], Enum& out) {
  if (!v.is_string()) return false;
  for (std::size_t k = 0; k < N; ++k)
    if (v.get<std::string>() == names[k]) {
      out = static_cast<Enum>(k);
      return true;
    }
  return false;
}

// A missing key and a value of the wrong type give the same false, and out is then untouched. No
// conversion is tried, so the number 5 is not taken for the text "5".
bool ReadText(const Json& object, const char* name, std::string& out) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool ReadFlag(const Json& object, const char* name, bool& out) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

// Lets each check in Parse report its reason and leave in one statement. A null error is allowed;
// the reason is then dropped.
std::optional<DesktopNotificationScheduler::Document> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}
}  // namespace

DesktopNotificationScheduler::DesktopNotificationScheduler(IStorage& storage, ILog& log) : storage_(storage), log_(log) {
  std::string readError;
  std::optional<std::string> text = storage_.ReadText(Path(), &readError);
  // A failed read alone does not tell a missing file from an unreadable one, so existence is asked
  // as well. Only a file that is there goes on to be kept aside.
  if (!text && !storage_.Exists(Path())) return;  // nothing scheduled yet
  std::string problem = "unreadable: " + readError;
  if (text) {
    std::string error;
    if (std::optional<Document> doc = Parse(*text, &error)) {
      doc_ = std::move(*doc);
      // Moves the id search past everything loaded: with pending ids 3 and 7, nextId_ becomes 8.
      // Parse caps ids at kMaxId, so the sum cannot overflow, and TakeId wraps a nextId_ of kMaxId
      // + 1 back to 1.
      for (const GameNotification& n : doc_.notifications) nextId_ = std::max(nextId_, n.id + 1);
      return;
    }
    problem = error;
  }
  // This has to happen before any Store, because the first Initialize writes to the same path and
  // would replace the broken file.
  std::string aside;
  const bool kept = KeepAside(text, &aside);
  log_.Error("notification file " + Path() + " is broken (" + problem + "); starting with no pending notifications" +
             (kept ? ", old file kept as " + aside : ", old file left in place and not overwritten"));
}

std::string DesktopNotificationScheduler::Path() const { return storage_.DataPath(kFileName); }

// Tries to rename the file, then to write its text under the new name. In the second case the
// original stays at Path() and the next Store may replace it, since a copy exists. An unreadable
// file has no text, so only the rename can keep it. If both fail, mustNotWrite_ blocks writing for
// the rest of this object's life.
bool DesktopNotificationScheduler::KeepAside(const std::optional<std::string>& text, std::string* aside) {
  *aside = Path() + ".broken";
  // Earlier broken files are not overwritten: the names tried are ".broken", ".broken.1",
  // ".broken.2" and so on, until one is free.
  for (int n = 1; storage_.Exists(*aside); ++n) *aside = Path() + ".broken." + std::to_string(n);
  if (storage_.Rename(Path(), *aside)) return true;
  if (text && storage_.WriteTextAtomic(*aside, *text).ok) return true;
  mustNotWrite_ = true;
  return false;
}

// Works once per run. A repeated call with equal channels succeeds without writing, and one with
// different channels is refused. A failed write does not make it fail, since Store has logged it
// and the channels are registered in memory.
bool DesktopNotificationScheduler::Initialize(const std::vector<NotificationChannel>& channels, std::string* error) {
  if (initialized_) {
    if (registered_ == channels) return true;
    if (error) *error = "the notification scheduler is already initialised with other channels";
    return false;
  }
  if (channels.empty()) {
    if (error) *error = "no notification channel to register";
    return false;
  }
  // The channels registered now replace those of earlier runs; pending notifications keep theirs.
  for (const NotificationChannel& c : channels) {
    auto same = [&c](const NotificationChannel& old) { return old.id == c.id; };
    std::erase_if(doc_.channels, same);
  }
  // The new channels go in front because CreateNotification takes the first one as its default.
  // Channels left from earlier runs follow, so that DueAt can still find the ones that older
  // pending notifications name.
  doc_.channels.insert(doc_.channels.begin(), channels.begin(), channels.end());
  initialized_ = true;
  registered_ = channels;
  Store();
  return true;
}

// The next id from nextId_ on that no pending notification has, past kMaxId starting again at 1.
std::int64_t DesktopNotificationScheduler::TakeId() {
  // nextId_ moves on even when the id tried is taken, so each round tests another one. The loop
  // ends because the pending list is far shorter than the range of ids.
  for (;;) {
    if (nextId_ < 1 || nextId_ > kMaxId) nextId_ = 1;
    const std::int64_t id = nextId_++;
    auto same = [id](const GameNotification& n) { return n.id == id; };
    if (std::none_of(doc_.notifications.begin(), doc_.notifications.end(), same)) return id;
  }
}

// The result is not pending yet; it must be handed to ScheduleNotification. Its id is held back
// only by nextId_ having moved past it. Initialize refuses an empty channel list, so once
// initialized_ is set front() has an element.
std::optional<GameNotification> DesktopNotificationScheduler::CreateNotification() {
  if (!initialized_) return std::nullopt;
  GameNotification n;
  n.id = TakeId();
  n.channel = doc_.channels.front().id;
  return n;
}

// The times come in the order of scheduling, not sorted, and include those already due but not yet
// settled.
std::vector<LocalDateTime> DesktopNotificationScheduler::PendingDeliveryTimes() const {
  std::vector<LocalDateTime> times;
  for (const GameNotification& n : doc_.notifications) times.push_back(n.deliveryTime);
  return times;
}

bool DesktopNotificationScheduler::ScheduleNotification(const GameNotification& notification, std::string* error) {
  if (!initialized_) {
    if (error) *error = "the notification scheduler is not initialised";
    return false;
  }
  if (!Calendar::IsValid(notification.deliveryTime)) {
    if (error) *error = "the notification's delivery time is not a real date and time";
    return false;
  }
  // The id may change below, so a copy is worked on. The caller is not told of a new id.
  GameNotification kept = notification;
  auto same = [&kept](const GameNotification& n) { return n.id == kept.id; };
  // Settle removes by id, so an id that is already pending is replaced, as is one outside 1 to
  // kMaxId. For example, a second notification with id 5 gets 6 if nextId_ is 6 and 6 is free.
  if (kept.id <= 0 || kept.id > kMaxId || std::any_of(doc_.notifications.begin(), doc_.notifications.end(), same))
    kept.id = TakeId();
  // Covers an id chosen by the caller: after 40, the search goes on from 41. After TakeId this
  // changes nothing.
  nextId_ = std::max(nextId_, kept.id + 1);
  doc_.notifications.push_back(std::move(kept));
  Store();
  return true;
}

// Returns copies, so the list can be shown on another thread while doc_ goes on changing.
std::vector<DesktopNotificationScheduler::DueNotification> DesktopNotificationScheduler::DueAt(
    const LocalDateTime& now) const {
  std::vector<DueNotification> due;
  for (const GameNotification& n : doc_.notifications) {
    if (Calendar::IsLater(n.deliveryTime, now)) continue;
    DueNotification d{{}, n};
    // If no stored channel has this id, the notification still goes out, on a channel with this id
    // and otherwise default fields. Parse does not check that a notification's channel is in the
    // file, so this can happen.
    d.channel.id = n.channel;
    for (const NotificationChannel& c : doc_.channels)
      if (c.id == n.channel) d.channel = c;
    due.push_back(std::move(d));
  }
  // The arguments are swapped on purpose: a comes first when b is later than a. The sort is
  // stable, so notifications with equal times keep the order in which they were scheduled.
  std::stable_sort(due.begin(), due.end(), [](const DueNotification& a, const DueNotification& b) {
    return Calendar::IsLater(b.notification.deliveryTime, a.notification.deliveryTime);
  });
  return due;
}

// Gives one outcome for each entry, in the same order, and goes on after a refusal. The outcomes
// must then reach Settle, or the shown ones stay pending and come due again.
std::vector<DesktopNotificationScheduler::Outcome> DesktopNotificationScheduler::Show(
    const std::vector<DueNotification>& due, INotificationPresenter& presenter) {
  std::vector<Outcome> outcomes;
  for (const DueNotification& d : due) {
    Outcome o;
    o.id = d.notification.id;
    o.shown = presenter.Show(d.channel, d.notification, &o.why);
    if (!o.shown && o.why.empty()) o.why = "the notification service refused it";
    outcomes.push_back(std::move(o));
  }
  return outcomes;
}

// Matches by id rather than by position, since the list may have grown between DueAt and this
// call.
DesktopNotificationScheduler::Delivery DesktopNotificationScheduler::Settle(const std::vector<Outcome>& outcomes) {
  Delivery d;
  std::vector<std::int64_t> shown;
  for (const Outcome& o : outcomes) {
    if (o.shown) {
      shown.push_back(o.id);
      continue;
    }
    log_.Error("notification " + std::to_string(o.id) + " could not be shown (" + o.why + "); it stays pending");
    // The old count is compared, so only the first failure sets firstFailure.
    if (d.notShown++ == 0) d.firstFailure = o.why;
  }
  d.shown = shown.size();
  auto wasShown = [&shown](const GameNotification& n) { return std::find(shown.begin(), shown.end(), n.id) != shown.end(); };
  // Without a removal there is no write, and d.stored keeps its default of true.
  if (std::erase_if(doc_.notifications, wasShown) > 0) d.stored = Store();
  return d;
}

DesktopNotificationScheduler::Delivery DesktopNotificationScheduler::DeliverDue(const LocalDateTime& now,
                                                                                INotificationPresenter& presenter) {
  return Settle(Show(DueAt(now), presenter));
}

// The whole document is written each time, so one success also brings in changes whose own write
// failed.
bool DesktopNotificationScheduler::Store() {
  if (mustNotWrite_) {
    log_.Error("notifications are not stored in this run: the broken notification file could not be kept aside");
    return false;
  }
  const WriteResult r = storage_.WriteTextAtomic(Path(), Write(doc_));
  if (!r.ok) log_.Error("notifications could not be stored in " + Path() + ": " + r.error + "; they stay pending in this run");
  return r.ok;
}

std::string DesktopNotificationScheduler::Write(const Document& doc) {
  // The file uses the fixed form rather than the device's, so a change of locale does not make it
  // unreadable.
  const DateTimeFormat iso = DateTimeFormat::Iso();
  Json channels = Json::array();
  for (const NotificationChannel& c : doc.channels)
    channels.push_back({{"id", c.id},
                        {"name", c.name},
                        {"description", c.description},
                        {"importance", kImportance[static_cast<int>(c.importance)]},
                        {"showsBadge", c.showsBadge},
                        {"vibrates", c.vibrates},
                        {"usesLight", c.usesLight},
                        {"bypassesDoNotDisturb", c.bypassesDoNotDisturb},
                        {"lockScreen", kLockScreen[static_cast<int>(c.lockScreen)]}});
  Json notifications = Json::array();
  for (const GameNotification& n : doc.notifications)
    notifications.push_back({{"id", n.id},
                             {"channel", n.channel},
                             {"title", n.title},
                             {"body", n.body},
                             {"deliveryTime", iso.Format(n.deliveryTime)}});
  const Json out = {{"channels", channels}, {"notifications", notifications}};
  // Text that is not valid UTF-8 gets replacement characters; with the default handler dump would
  // throw. The false leaves non-ASCII text, such as Cyrillic, unescaped.
  return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// All or nothing: one bad record rejects the whole text, and the constructor then treats the file
// as broken. Unknown extra keys are ignored.
std::optional<DesktopNotificationScheduler::Document> DesktopNotificationScheduler::Parse(std::string_view text,
                                                                                          std::string* error) {
  // The parser takes a NUL byte for the end of its input: the garbage after one would go unread.
  if (text.find('\0') != std::string_view::npos) return Fail(error, "not valid JSON (a NUL byte in it)");
  const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return Fail(error, "not valid JSON");
  if (!doc.is_object()) return Fail(error, "not a JSON object");
  const auto channels = doc.find("channels");
  const auto notifications = doc.find("notifications");
  if (channels == doc.end() || !channels->is_array()) return Fail(error, "\"channels\" is not an array");
  if (notifications == doc.end() || !notifications->is_array()) return Fail(error, "\"notifications\" is not an array");

  Document out;
  for (std::size_t k = 0; k < channels->size(); ++k) {
    const Json& c = (*channels)[k];
    NotificationChannel channel;
    // The order matters: the const operator[] must not be used with a missing key, so contains
    // stands before each such use. The && chain stops at the first failure.
    const bool ok = c.is_object() && ReadText(c, "id", channel.id) && ReadText(c, "name", channel.name) &&
                    ReadText(c, "description", channel.description) && c.contains("importance") &&
                    ReadName(c["importance"], kImportance, channel.importance) &&
                    ReadFlag(c, "showsBadge", channel.showsBadge) && ReadFlag(c, "vibrates", channel.vibrates) &&
                    ReadFlag(c, "usesLight", channel.usesLight) &&
                    ReadFlag(c, "bypassesDoNotDisturb", channel.bypassesDoNotDisturb) && c.contains("lockScreen") &&
                    ReadName(c["lockScreen"], kLockScreen, channel.lockScreen);
    if (!ok) return Fail(error, "channel " + std::to_string(k) + " is not a channel record");
    out.channels.push_back(std::move(channel));
  }
  const DateTimeFormat iso = DateTimeFormat::Iso();
  for (std::size_t k = 0; k < notifications->size(); ++k) {
    const Json& n = (*notifications)[k];
    GameNotification notification;
    std::string time;
    const auto id = n.is_object() ? n.find("id") : n.end();
    // The JSON library holds non-negative integers as unsigned. They are compared as such first,
    // because a value beyond the signed 64-bit range could turn into a different number when read
    // as int64. Zero passes here and is refused by the > 0 test below.
    const bool idOk = id != n.end() && id->is_number_integer() &&
                      (id->is_number_unsigned() ? id->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxId)
                                                : id->get<std::int64_t>() > 0 && id->get<std::int64_t>() <= kMaxId);
    const bool ok = n.is_object() && idOk && id->get<std::int64_t>() > 0 &&
                    ReadText(n, "channel", notification.channel) && ReadText(n, "title", notification.title) &&
                    ReadText(n, "body", notification.body) && ReadText(n, "deliveryTime", time);
    if (!ok) return Fail(error, "notification " + std::to_string(k) + " is not a notification record");
    notification.id = id->get<std::int64_t>();
    std::optional<LocalDateTime> when = iso.Parse(time);
    if (!when) return Fail(error, "notification " + std::to_string(k) + " has no readable delivery time");
    notification.deliveryTime = *when;
    out.notifications.push_back(std::move(notification));
  }
  return out;
}

}  // namespace bw
