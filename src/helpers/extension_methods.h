#pragma once
// ExtensionMethods: free helpers over scene objects, so a caller can animate,
// show, hide, place or re-skin an object in one call.
//
// Tween shortcuts prepare the object at once (switch-on, start placement,
// start scale) and hand exactly one request to the tween facility last; the
// tween begins on a later frame. Marker objects are read during the call.
// Moves work on world positions, rotations on world rotation, scales on local
// scale; no shortcut sets a delay.
//
// A missing object argument (null or destroyed) is logged as an error naming
// the operation and the argument, in the words the platform uses for a
// missing reference (platform/scene/required_ref.h), and the operation stops there: what it did
// before stays done and no request is handed over. The same goes for a missing
// part (canvas group, image, interface rectangle, animator). Array writers
// that run out of room write what fits, then log an out-of-range error.

#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/sprite_asset.h"
#include "platform/tween/ease.h"

namespace kc {

class SceneObject;
class AppServices;

namespace ExtensionMethods {

// ---- Move to (world positions) -----------------------------------------------

// Loops from the start marker to the end marker for ever (jumps back each pass).
void arrowhandAnim(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj, float time);

void moveTo(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj, float time);
void moveTo(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj, float time,
            SceneObject* ScriptRef, const std::string& onComplete);
void moveTo(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj, float time,
            SceneObject* ScriptRef, const std::string& onComplete, int paramInt);
// These three leave the active flag alone.
void moveTo(SceneObject* obj, SceneObject* startPosObj, Vec3 Position, float time);
void moveTo(SceneObject* obj, SceneObject* startPosObj, Vec3 Position, float time,
            SceneObject* ScriptRef, const std::string& onComplete);
// Ends at (start x + addX, start y + addY, 0).
void moveTo(SceneObject* obj, SceneObject* startPosObj, float addX, float addY, float time);

// Back and forth between the markers for ever, `time` seconds each way.
void moveToLoop(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj, float time);

void moveToEffect(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj,
                  EaseType easeType, float time);
void moveToEffect(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj,
                  EaseType easeType, float time, SceneObject* ScriptRef,
                  const std::string& onComplete);
void moveToEffect(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj,
                  EaseType easeType, float time, SceneObject* ScriptRef,
                  const std::string& onComplete, int paramInt);

// A 0.3 s linear glide from wherever obj is to Position; with HideAfterAnim
// the object is switched off when the glide arrives (not if another move
// replaces it first).
void resetObjPos(SceneObject* obj, Vec3 Position, bool HideAfterAnim);

// ---- Move from ------------------------------------------------------------------

// obj jumps to the start marker during the call and glides back to its place.
void moveFromEffect(SceneObject* obj, SceneObject* startPosObj, EaseType easeType, float time);
void moveFromEffect(SceneObject* obj, SceneObject* startPosObj, EaseType easeType, float time,
                    SceneObject* ScriptRef, const std::string& onComplete);
void moveFromEffect(SceneObject* obj, SceneObject* startPosObj, EaseType easeType, float time,
                    SceneObject* ScriptRef, const std::string& onComplete, int paramInt);
// obj jumps to the end marker and comes home; startPosObj is not read and may be null.
void moveToEffectHome(SceneObject* obj, SceneObject* startPosObj, SceneObject* endPosObj,
                      EaseType easeType, float time, SceneObject* ScriptRef,
                      const std::string& onComplete, int paramInt);

// ---- Rotate to (world rotation, the facility's default ease, each axis the short way) --

void RotateTo(SceneObject* obj, SceneObject* startRotation, SceneObject* endRotation, float time);
void RotateTo(SceneObject* obj, SceneObject* startRotation, SceneObject* endRotation, float time,
              SceneObject* ScriptRef, const std::string& onComplete);
void RotateTo(SceneObject* obj, SceneObject* startRotation, SceneObject* endRotation, float time,
              SceneObject* ScriptRef, const std::string& onComplete, int paramInt);
// Keeps the start marker's x and y angles and turns about z to endRotation degrees.
void RotateToZ(SceneObject* obj, SceneObject* startRotation, float endRotation, float time);

// ---- Scale to (local scale) -----------------------------------------------------

void scaleTo(SceneObject* obj, float x, float y, float z, float time);
void scaleTo(SceneObject* obj, float x, float y, float z, float time, SceneObject* ScriptRef,
             const std::string& onComplete);
void scaleTo(SceneObject* obj, float x, float y, float z, float time, SceneObject* ScriptRef,
             const std::string& onComplete, int paramInt);
void scaleToLoop(SceneObject* obj, float x, float y, float z, float time);

// Switches obj on at a uniform StartScale and springs it to endScale.
void popUp(SceneObject* obj, float StartScale, float endScale, float time);
void popUp(SceneObject* obj, float StartScale, float endScale, float time, SceneObject* ScriptRef,
           const std::string& onComplete);
void popUp(SceneObject* obj, float StartScale, float endScale, float time, SceneObject* ScriptRef,
           const std::string& onComplete, int paramInt);

// Grows out of nothing to a uniform scale taken from the x axis, in 1 s.
void DreamShow(SceneObject* obj);
// Shrinks to nothing in 1 s and stays switched on.
void DreamHide(SceneObject* obj);

// ---- Value (obj carries the tween; ScriptRef gets the handlers) ------------------

void ValueUpdate(SceneObject* obj, float fromValue, float toValue, float time,
                 SceneObject* ScriptRef, const std::string& onUpdate,
                 const std::string& onComplete);
void ValueUpdate(SceneObject* obj, float fromValue, float toValue, float time,
                 SceneObject* ScriptRef, const std::string& onUpdate);

// ---- Ending tweens and image fades -----------------------------------------------

// Stops every tween of obj without handlers, then switches it off.
void HideHand(SceneObject* obj);
// Switches obj on and fades its image's drawn alpha from startVal to endVal
// over `time` seconds of real time (not a tween: stop and pause leave it alone).
void FadeTo(SceneObject* obj, float startVal, float endVal, float time);
void FadeTo(const std::vector<SceneObject*>& obj, float startVal, float endVal, float time);

// ---- Visibility and input through the canvas group -------------------------------

void EnableDrag(SceneObject* obj, bool mode);
void EnableDrag(const std::vector<SceneObject*>& obj, bool mode);
// A hidden object stays active: transparent, inert, and no longer ignoring parent groups.
void VisibleObj(SceneObject* obj, bool mode);
// As above for each element, but ignoreParentGroups is left as it is.
void VisibleObj(const std::vector<SceneObject*>& obj, bool mode);
float getAlpha(SceneObject* obj);
// The sum of the elements' alphas: three visible objects give 3.
float getAlpha(const std::vector<SceneObject*>& obj);
void setAlpha(SceneObject* obj, float alpha);
void setAlpha(const std::vector<SceneObject*>& obj, float alpha);
// The image's drawn alpha, apart from its colour.
void SetRenderAlpha(SceneObject* obj, float value);

// ---- Interface rectangles and images ----------------------------------------------

void HAdHideAndSetDefaultPos(SceneObject* obj);
void HAdHideAndSetPos(SceneObject* obj, Vec2 pos);
// Sprite, size delta = sprite world size x ratio, active flag = visible.
SceneObject* SetSprite(SceneObject* obj, SpriteRef spr, float ratio, bool visible);
std::vector<SceneObject*>& SetSprite(std::vector<SceneObject*>& obj, SpriteRef spr, float ratio,
                                     bool visible);
// SetSprite at ratio 100 (the sprite's pixel size), leaving the active flag alone.
SceneObject* ChangSprite(SceneObject* obj, SpriteRef spr);
SpriteRef GetSprite(SceneObject* obj);
void SetColor(SceneObject* obj, Color targetColor);
Color GetColor(SceneObject* obj);
void FillValue(SceneObject* obj, float fillValue);
void SetFill(SceneObject* obj, float fillValue);
float GetFill(SceneObject* obj);
void SetPivot(SceneObject* obj, SceneObject* targetObj);

// ---- Placement -------------------------------------------------------------------

void SetPosition(SceneObject* obj, Vec3 Pos);
void SetPosition(SceneObject* obj, float posX, float posY, float posZ);
void SetPosition(SceneObject* obj, SceneObject* targetObj);
void SetLocalPosition(SceneObject* obj, Vec3 Pos);
void SetLocalPosition(SceneObject* obj, float posX, float posY, float posZ);
// Copies the numbers, whatever the two parents are.
void SetLocalPosition(SceneObject* obj, SceneObject* targetObj);
Vec3 GetPosition(SceneObject* obj);
Vec3 GetLocalPosition(SceneObject* obj);
void SetScale(SceneObject* obj, float scaleValue);
void SetScale(SceneObject* obj, float scaleValueX, float scaleValueY, float scaleValueZ);
void SetScale(SceneObject* obj, SceneObject* targetObj);
Vec3 GetScale(SceneObject* obj);
// Component-wise sum of the local scales; (0, 0, 0) for an empty array.
Vec3 GetScale(const std::vector<SceneObject*>& obj);
void SetRotation(SceneObject* obj, float rotValueX, float rotValueY, float rotValueZ);
void SetRotation(SceneObject* obj, SceneObject* targetObj);
// Moves obj onto targetObj and sets its active flag; it is the target that becomes draggable.
void SetPositionAndVisible(SceneObject* obj, SceneObject* targetObj, bool visible);
void ObjectOffset(SceneObject* obj, float x, float y);
// Puts obj under the pointer, 100 units in front of "Main Camera".
void getMousePosition(SceneObject* obj);
// Distance in the x-y plane.
float getDistance(SceneObject* obj, SceneObject* targetObj);
// Strictly closer than maxX in x and maxY in y.
bool CheckHit(SceneObject* obj, SceneObject* targetObj, float maxX, float maxY);

// ---- Hierarchy, activation and names -----------------------------------------------

// Element i := child i of objGroup.
void getObjectsFromGroup(std::vector<SceneObject*>& obj, SceneObject* objGroup);
// Element i of objArr := child i of obj.
void getObjectsFromGroup(SceneObject* obj, std::vector<SceneObject*>& objArr);
int Length(SceneObject* obj);
// Null and destroyed elements are skipped.
void Active(const std::vector<SceneObject*>& obj, bool mode);
void Active(SceneObject* obj, bool mode);
// Whether the name reads as a 32-bit decimal integer (blanks around and a sign allowed).
bool NameCheck(SceneObject* obj);

// ---- Animation and effects ----------------------------------------------------------

// Active flag := Visible, animator on, StateName from its beginning on layer 0.
void Play(SceneObject* obj, const std::string& StateName, bool Visible);
void EnableAnimation(SceneObject* obj, bool mode);
void EnableAnimation(const std::vector<SceneObject*>& obj, bool mode);
// Moves the object named "Reward Particle" onto obj and plays its particle effect.
void PlayRewardParticle(SceneObject* obj);

// ---- Numbers and arrays -----------------------------------------------------------------

// Where Value lies in the range, as a fraction (not clamped). obj is not read.
float SetRange(SceneObject* obj, float Value, float orgStartLimit, float orgEndLimit);
// Value mapped from one range onto another (not clamped). obj is not read.
float SetRange(SceneObject* obj, float Value, float orgStartLimit, float orgEndLimit,
               float newStartLimit, float newEndLimit);
// Fills the front of ary with a random order of 0..n-1, n = maxN (the whole
// array when maxN is 0); later elements keep their values. One draw per
// written element.
std::vector<int>& GenerateRandArray(AppServices& app, std::vector<int>& ary, int maxN);
// Puts the elements in a random order, every order equally likely.
std::vector<int>& ShuffleArray(AppServices& app, std::vector<int>& ary);
void BoolControl(std::vector<bool>& obj, bool mode);
// Flag i := character i of str is not the digit 0; later flags keep their values.
std::vector<bool>& CheckLevels(std::vector<bool>& obj, const std::string& str);

}  // namespace ExtensionMethods
}  // namespace kc
