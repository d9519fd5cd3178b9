#pragma once
// ScaleHelper2 lives with its two siblings.
#include "ambient/tween_helpers.h"
