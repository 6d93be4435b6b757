// The reminder's part of the game scene: it schedules the next reminder when the scene starts,
// and the settings panel shows when that will be.
#include "app/Scenes.h"
#include "reminders/PuhWWW.h"
#include "screens/Settings.h"

namespace bw::app {

PuhWWW& BuildReminder(GameObject& root, Settings& settings) {
  PuhWWW& reminder = root.CreateChild("PuhWWW").AddComponent<PuhWWW>();
  if (GameObject* shown = settings.gameObject().FindChild("nextReminder")) reminder.te = shown->GetComponent<Text>();
  reminder.gnm = root.engine().services().notifications.get();
  return reminder;
}

}  // namespace bw::app
