// The versus arena, scene 2.
#pragma once

struct _System;
struct _Database;

void GL002(_System& system, _Database& database);
