// The opening scene, scene 1, the first of every run.
#pragma once

struct _System;

void GL001(_System& system);
