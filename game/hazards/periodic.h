// Periodic wave shapes that drive lift and beast paths and the escape pulse. Each returns a
// value with four decimals (exact as Currency), so positions built from them add up exactly.
#pragma once

double TRAP(double u);   // trapezoid, period 4: rises 0..2, holds, falls, rests at 0
double TRI(double u);    // triangle, period 2: 1 at 0, -1 at 1
double PULSE(double u);  // period 3: rises 0..1, falls back, rests at 0
double SAW(double u);    // period 3: rises 0..1, then falls back at half speed
