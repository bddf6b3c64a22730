/*
 * Numbers objects from 1 in order of construction.
 */
#include "platform/Object.h"

namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++) {}
