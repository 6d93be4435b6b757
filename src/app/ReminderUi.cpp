// The reminder's part of the game scene: it schedules the next reminder when the scene starts,
// and the settings panel shows when that will be.
#include "app/Scenes.h"
#include "localisation/LoadLocalizahen.h"
#include "localisation/LanguageFollower.h"
#include "reminders/NextReminderLine.h"
#include "reminders/PuhWWW.h"
#include "screens/Settings.h"

namespace bw::app {

PuhWWW& BuildReminder(GameObject& root, Settings& settings) {
  PuhWWW& reminder = root.CreateChild("PuhWWW").AddComponent<PuhWWW>();
  if (GameObject* shown = settings.gameObject().FindChild("nextReminder")) reminder.te = shown->GetComponent<Text>();
  reminder.gnm = root.engine().services().notifications.get();
  // Made after the reminder, so that it starts after it and sees what that start scheduled.
  GameObject& host = root.CreateChild("NextReminder");
  NextReminderLine& line = host.AddComponent<NextReminderLine>();
  line.line = reminder.te;
  line.reminder = &reminder;
  line.text = LoadLocalizahen::TextsOf(root.engine());
  host.AddComponent<LanguageFollower>().onChanged = [&line] { line.Refresh(); };
  settings.remindersChanged = [&line] { line.Refresh(); };
  return reminder;
}

}  // namespace bw::app
