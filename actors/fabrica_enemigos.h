#pragma once
struct TMundo;
struct TEvento;
class TEnemigo;

// Creates the enemy (class "N", kinds 1..8) or boss (class "M", kind 4) a stage event
// describes, placed, with its depth, speed, firing chance, facing and followed player.
// Any other class or kind creates nothing and answers null.
TEnemigo* CrearEnemigoDeEvento(TMundo& Mundo, const TEvento& E);
