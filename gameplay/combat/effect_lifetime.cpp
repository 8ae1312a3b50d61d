/*
 * Passes its node to EffectPool::Release each time it is enabled, with `seconds` as the delay.
 */
#include "gameplay/combat/effect_lifetime.h"

#include "gameplay/combat/effect_pool.h"

void EffectLifetime::OnEnable() { EffectPool::Release(node(), seconds); }
