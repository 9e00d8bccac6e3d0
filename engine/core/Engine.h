// One include for game code: the object model, time, routines, events, randomness, the clock,
// scenes and templates, the console.
#pragma once
#include "engine/core/Application.h"
#include "engine/core/ClassSlot.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
