/*
 * Turns a click on a button into a named operation called on a scene object. Loading fills the
 * button's fields, the argument through a slot that also records that one was given. click() then
 * selects the button's object, traces the click when tracing is on, and calls the operation.
 */
#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/scene/scene_graph.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui.h"

namespace kc {

void FieldCodec<ButtonArgSlot>::read(const Json& j, ButtonArgSlot& v, LoadContext& c) {
  // The flag is needed beside the text: an empty argument and a missing one would otherwise look
  // the same to click().
  if (!j.is_string()) c.fail("expected a text");
  *v.text = j.get<std::string>();
  *v.given = true;
}

void Button::describe(TypeBuilder<Button>& t) {
  t.field("target", &Button::target)
      .field("op", &Button::op)
      .field("arg", &Button::argSlot_)
      .field("interactable", &Button::interactable)
      .field("pressScale", &Button::pressScale)
      .op("click", &Button::click);
}

void Button::click() {
  // Operations find the pressed control through the selection.
  scene().service<Ui>().setSelected(&object());
  if (auto& app = scene().service<AppServices>(); app.tracing())
    app.trace("click", object().path());
  if (op.empty()) return;
  // A button bound to its own click (or a loop of buttons) must not recurse forever.
  if (clicking_) {
    scene().log().warning("button \"" + object().name() +
                          "\": its operation clicks it again; ignored");
    return;
  }
  clicking_ = true;
  // Clears the flag on every way out, an exception from the operation included; left set, it would
  // make the button refuse all later clicks.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{clicking_};
  SceneObject& receiver = target ? *target : object();
  if (scene().callByName(receiver, op, hasArg ? CallArg::of(arg) : CallArg::none()) == 0)
    scene().log().warning("button \"" + object().name() + "\": \"" + receiver.name() +
                          "\" has no operation \"" + op + "\"");
}

}  // namespace kc
