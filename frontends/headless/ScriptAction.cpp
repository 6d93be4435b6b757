// Parsing and checking one script line: which action it names and whether its values are ones the
// game's controls could produce.
#include "headless/ScriptAction.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/GridSize.h"
#include "core/CelsCatalog.h"
#include "engine/RectTransform.h"
#include "headless/ScriptCalls.h"

namespace bw::headless {
namespace {

using Json = nlohmann::json;
using Kind = ScriptAction::Kind;

// Turns one line of script text into a checked ScriptAction, or into nullopt with a reason.
// Parsing has two stages: the keys are matched against a table to settle the single action the
// line names and to refuse stray keys, then a switch checks that action's value and fills the
// fields its kind uses. A table row holds an action's key, its kind and the further keys it may
// carry. The helpers write to the error string without testing it for null, so the public entry
// gives them one in each case.
struct ActionKey {
  std::string_view key;
  Kind kind;
  std::array<std::string_view, 2> params;  // the other keys it takes, if any
};

// The order here decides how a message about two actions names them, because matches are gathered
// in table order and not in the line's. "type" is an action of its own and also a parameter of
// "ad", which Parse has to tell apart.
constexpr std::array<ActionKey, 14> kActions{{
    {"select", Kind::Select, {}},
    {"tap", Kind::Tap, {}},
    {"call", Kind::Call, {}},
    {"ticks", Kind::Ticks, {}},
    {"frames", Kind::Frames, {}},
    {"upgrade", Kind::Upgrade, {"coef"}},
    {"battery", Kind::Battery, {"coef"}},
    {"click", Kind::Click, {}},
    {"down", Kind::Down, {}},
    {"up", Kind::Up, {}},
    {"move", Kind::Move, {}},
    {"wheel", Kind::Wheel, {}},
    {"type", Kind::Type, {}},
    {"ad", Kind::Ad, {"amount", "type"}},
}};

bool Takes(const ActionKey& action, std::string_view key) {
  // Unused parameter slots are empty; skipping them stops an empty key in the script from matching
  // one.
  for (std::string_view p : action.params)
    if (!p.empty() && p == key) return true;
  return false;
}

bool IsParameter(std::string_view key) {
  for (const ActionKey& a : kActions)
    if (Takes(a, key)) return true;
  return false;
}

constexpr std::int64_t kMaxCount = 1'000'000'000;
constexpr std::int64_t kRows = kGridRows, kColumns = kGridColumns;

// The ids that have a button in the cell shop, the demolish tool among them.
bool HasShopButton(std::int64_t id) {
  // The range is tested on the 64-bit value before the cast, so 4294967297 cannot shrink to id 1.
  return id >= 0 && id < CelsCatalog::kTypeCount && CelsCatalog::HasShopButton(static_cast<std::int32_t>(id));
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A value (or a key) as the script wrote it, escaped and cut short so that a message stays one
// readable line.
std::string Shown(const Json& value) {
  std::string text = value.dump();
  // 37 bytes and three dots make 40, the longest text that is shown whole.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// A JSON integer within [lo, hi]; sets *error and gives nullopt otherwise.
std::optional<std::int64_t> Integer(const Json& value, std::string_view what, std::int64_t lo, std::int64_t hi,
                                    std::string* error) {
  if (!value.is_number_integer()) {
    *error = Quoted(what) + " must be a whole number, not " + Shown(value);
    return std::nullopt;
  }
  // A JSON number above the signed 64-bit maximum would turn negative when read as signed:
  // 18446744073709551615 would become -1 and could pass a range that allows it. Such a number is
  // refused whatever the bounds are, and the message shows it as written.
  const bool tooBig = value.is_number_unsigned() &&
                      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const std::int64_t n = tooBig ? std::numeric_limits<std::int64_t>::max() : value.get<std::int64_t>();
  if (tooBig || n < lo || n > hi) {
    *error = Quoted(what) + " is " + Shown(value) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi);
    return std::nullopt;
  }
  return n;
}

// [x, y] on the logical screen, numbers that may have a fraction; sets *error otherwise.
bool ScreenPoint(const Json& value, std::string_view what, double height, ScriptAction& out, std::string* error) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    *error = Quoted(what) + " must be [x, y] in numbers, not " + Shown(value);
    return false;
  }
  const double x = value[0].get<double>(), y = value[1].get<double>();
  // Checked as doubles, before the narrowing to float. Both edges belong to the screen: x may be
  // 540 but not 540.5.
  if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || x > kScriptScreenWidth || y < 0 || y > height) {
    *error = Quoted(what) + " " + Shown(value) + " is off the screen (x 0-540, y 0-" +
             std::to_string(static_cast<int>(height)) + ")";
    return false;
  }
  out.x = static_cast<float>(x);
  out.y = static_cast<float>(y);
  return true;
}

// {"ad": "loaded"} or {"ad": "reward", "amount": A, "type": "T"}: what the scripted advertisement
// reports next.
bool Ad(const Json& doc, const Json& value, ScriptAction& out, std::string* error) {
  if (!value.is_string() || (value != "loaded" && value != "reward")) {
    *error = "\"ad\" must be \"loaded\" or \"reward\", not " + Shown(value);
    return false;
  }
  out.name = value.get<std::string>();
  if (out.name == "loaded") {
    // The general key check in Parse lets these two through, since "ad" takes them; only here is
    // it known that the loaded form has no use for them.
    for (const char* key : {"amount", "type"})
      if (doc.contains(key)) {
        *error = "unexpected key " + Quoted(key) + " for \"ad\": \"loaded\"";
        return false;
      }
    return true;
  }
  if (!doc.contains("amount") || !doc.contains("type")) {
    *error = "\"ad\": \"reward\" needs an \"amount\" (a number) and a \"type\" (a text)";
    return false;
  }
  const Json& amount = doc.at("amount");
  if (!amount.is_number() || !std::isfinite(amount.get<double>())) {
    *error = "\"amount\" must be a number, not " + Shown(amount);
    return false;
  }
  const Json& type = doc.at("type");
  if (!type.is_string()) {
    *error = "\"type\" of a reward must be a text, not " + Shown(type);
    return false;
  }
  out.amount = amount.get<double>();
  out.text = type.get<std::string>();
  return true;
}

bool Blank(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r\n");
  // A '#' after leading blanks still makes a comment; one further along the line is left to the
  // JSON parser.
  return first == std::string_view::npos || line[first] == '#';
}

std::optional<ScriptAction> Parse(std::string_view line, double screenHeight, std::string* error) {
  if (Blank(line)) return ScriptAction{};
  // The parser takes a NUL byte for the end of its input: the garbage after one would go unread.
  const Json doc = line.find('\0') != std::string_view::npos ? Json(Json::value_t::discarded)
                                                             : Json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    *error = "not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    *error = "not a JSON object";
    return std::nullopt;
  }

  // The actions named on the line; a key that is a parameter of another one named there ("type"
  // beside "ad") belongs to that one.
  std::vector<const ActionKey*> named;
  // Each key that is an action in its own right is collected first, even if it turns out to be a
  // parameter on this line.
  for (const ActionKey& candidate : kActions)
    if (doc.contains(candidate.key)) named.push_back(&candidate);
  std::vector<const ActionKey*> actions;
  for (const ActionKey* a : named) {
    bool parameter = false;
    // For {"ad": "reward", "amount": 5, "type": "gold"} both "ad" and "type" were collected; "ad"
    // takes "type", so only "ad" stays an action. In {"type": "hi"} nothing else claims the key
    // and it stays. In {"tap": [1, 2], "type": "hi"} neither claims the other, so the line is
    // refused as two actions.
    for (const ActionKey* b : named) parameter = parameter || (b != a && Takes(*b, a->key));
    if (!parameter) actions.push_back(a);
  }
  if (actions.size() > 1) {
    *error = "two actions on one line: " + Quoted(actions[0]->key) + " and " + Quoted(actions[1]->key);
    return std::nullopt;
  }
  if (actions.empty()) {
    // Looks for the first key that is not a parameter either, and blames that one as the unknown
    // action. If there is none, the line is empty or holds only parameters.
    auto other = doc.begin();
    while (other != doc.end() && IsParameter(other.key())) ++other;
    if (other != doc.end()) {
      *error = "unknown action " + Shown(Json(other.key()));
    } else if (doc.empty()) {
      *error = "no action";
    } else {
      // Names the actions the stray parameter could belong to: {"coef": 5} gives "coef" without
      // "upgrade" or "battery".
      std::string owners;
      for (const ActionKey& a : kActions)
        if (Takes(a, doc.begin().key())) owners += (owners.empty() ? "" : " or ") + Quoted(a.key);
      *error = Shown(Json(doc.begin().key())) + " without " + owners;
    }
    return std::nullopt;
  }
  const ActionKey* action = actions.front();
  for (const auto& [key, value] : doc.items()) {
    // A parameter is welcome only beside its own action: "coef" next to "tap" is refused.
    if (key == action->key || Takes(*action, key)) continue;
    *error = "unexpected key " + Shown(Json(key)) + " for " + Quoted(action->key);
    return std::nullopt;
  }
  // This has to come before the switch, which fetches "coef" with at(), a call that throws when
  // the key is absent.
  if (Takes(*action, "coef") && !doc.contains("coef")) {
    *error = Quoted(action->key) + " needs a \"coef\" of 1, 5 or 10";
    return std::nullopt;
  }

  ScriptAction out;
  out.kind = action->kind;
  const Json& value = doc.at(std::string(action->key));
  switch (action->kind) {
    case Kind::Select: {
      // The bounds are the whole signed range, so Integer refuses only what is no whole number or
      // does not fit. Which ids are allowed is left to the shop's own test, with its own message.
      const auto id = Integer(value, "select", std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::max(), error);
      if (!id) return std::nullopt;
      if (!HasShopButton(*id)) {
        *error = "cell id " + std::to_string(*id) + " has no shop button";
        return std::nullopt;
      }
      out.a = *id;
      break;
    }
    case Kind::Tap: {
      if (!value.is_array() || value.size() != 2) {
        *error = "\"tap\" must be [row, column], not " + Shown(value);
        return std::nullopt;
      }
      // Tested ahead of Integer so that the message shows the pair and not a single element.
      if (!value[0].is_number_integer() || !value[1].is_number_integer()) {
        *error = "\"tap\" must be [row, column] in whole numbers, not " + Shown(value);
        return std::nullopt;
      }
      const auto row = Integer(value[0], "tap", 0, kRows - 1, error);
      const auto column = Integer(value[1], "tap", 0, kColumns - 1, error);
      // Replaces the message Integer left about one number with one that shows both.
      if (!row || !column) {
        *error = "tap " + Shown(value) + " is outside the grid (rows 0-13, columns 0-8)";
        return std::nullopt;
      }
      out.a = *row;
      out.b = *column;
      break;
    }
    case Kind::Call: {
      if (!value.is_string()) {
        *error = "\"call\" must name an operation, not " + Shown(value);
        return std::nullopt;
      }
      const std::string& name = value.get_ref<const std::string&>();
      // Checking the name here means that a Call action that gets through names an entry of the
      // call table.
      if (FindScriptCall(name) == nullptr) {
        *error = "unknown call " + Shown(value);
        return std::nullopt;
      }
      out.name = name;
      break;
    }
    case Kind::Ticks:
    case Kind::Frames: {
      // Zero is a valid count.
      const auto n = Integer(value, action->key, 0, kMaxCount, error);
      if (!n) return std::nullopt;
      out.a = *n;
      break;
    }
    case Kind::Upgrade:
    case Kind::Battery: {
      const auto row = Integer(value, action->key, 0, 4, error);
      if (!row) return std::nullopt;
      const auto coef = Integer(doc.at("coef"), "coef", 1, 10, error);
      if (!coef) return std::nullopt;
      // Integer lets through the whole of 1..10, so a 7 gets this far and is refused here.
      if (*coef != 1 && *coef != 5 && *coef != 10) {
        *error = "\"coef\" must be 1, 5 or 10, not " + std::to_string(*coef);
        return std::nullopt;
      }
      out.a = *row;
      out.b = *coef;
      break;
    }
    case Kind::Click:
    case Kind::Down:
    case Kind::Up:
    case Kind::Move:
      if (!ScreenPoint(value, action->key, screenHeight, out, error)) return std::nullopt;
      break;
    case Kind::Wheel: {
      if (!value.is_number()) {
        *error = "\"wheel\" must be a number, not " + Shown(value);
        return std::nullopt;
      }
      const double dy = value.get<double>();
      // The limit holds in both directions and is applied to the double, before it is narrowed.
      if (!std::isfinite(dy) || dy < -kMaxWheel || dy > kMaxWheel) {
        *error = "\"wheel\" is " + Shown(value) + ", outside -1000000..1000000";
        return std::nullopt;
      }
      out.y = static_cast<float>(dy);
      break;
    }
    case Kind::Type:
      if (!value.is_string()) {
        *error = "\"type\" must be a text, not " + Shown(value);
        return std::nullopt;
      }
      // An empty text is accepted.
      out.text = value.get<std::string>();
      break;
    case Kind::Ad:
      if (!Ad(doc, value, out, error)) return std::nullopt;
      break;
    // No table row has this kind, as blank lines return before the table is used; the case keeps
    // the switch complete.
    case Kind::Skip:
      break;
  }
  return out;
}

}  // namespace

std::optional<ScriptAction> ParseScriptLine(std::string_view line, std::string* error, double screenHeight) {
  // Takes the reason when the caller passes no error string.
  std::string ignored;
  return Parse(line, screenHeight, error != nullptr ? error : &ignored);
}

}  // namespace bw::headless
