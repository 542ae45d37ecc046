// The title scene, scene 0.
#pragma once

struct _System;

void GL000(_System& system);
