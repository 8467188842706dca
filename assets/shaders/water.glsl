//! name Environment/Water
//! texture _MainTex
//! vector _MainTex_ST 1 1 0 0
//! vector _Color 1 1 1 1
// A water surface: its colour and texture, fogged. Under "_OBJ_WAVES_ON" up to four ripples spread from where an
// object moved through it ("_ObjWaveCenter12WSS" and "_ObjWaveCenter34WSS", world x and z), each from its start in
// "_ObjWaveStartTime4". "_ObjWaveParams" holds one over a ripple's life, its greatest height, its rings a metre and
// that over its reach; a ripple runs "_ObjWavePhaseCount" rings, and flattens as it ages and spreads. They are
// globals, which a material does not hold.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;

#ifdef _OBJ_WAVES_ON
uniform float _Time;
uniform vec4 _ObjWaveCenter12WSS;
uniform vec4 _ObjWaveCenter34WSS;
uniform vec4 _ObjWaveStartTime4;
uniform vec4 _ObjWaveParams;
uniform float _ObjWavePhaseCount;

// The height of one ripple here; a slot whose start is 0 holds none.
float Ripple(vec2 center, float start) {
    float age = (_Time - start) * _ObjWaveParams.x;
    if (start <= 0.0 || age < 0.0 || age >= 1.0)
        return 0.0;
    float away = distance(v_world.xz, center);
    float reach = _ObjWaveParams.z / max(_ObjWaveParams.w, 0.0001);
    // The front runs out to the ripple's reach over its life; the rings behind it move outwards.
    float behind = (age * reach - away) * _ObjWaveParams.z;
    if (behind < 0.0 || behind > _ObjWavePhaseCount)
        return 0.0;
    float fade = (1.0 - age) * (1.0 - clamp(away / reach, 0.0, 1.0));
    return _ObjWaveParams.y * fade * sin(6.2831853 * behind);
}

float ObjectWaves() {
    return Ripple(_ObjWaveCenter12WSS.xy, _ObjWaveStartTime4.x) + Ripple(_ObjWaveCenter12WSS.zw, _ObjWaveStartTime4.y) +
           Ripple(_ObjWaveCenter34WSS.xy, _ObjWaveStartTime4.z) + Ripple(_ObjWaveCenter34WSS.zw, _ObjWaveStartTime4.w);
}
#endif

vec4 Shade() {
    vec4 color = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw) * v_color * _Color;
#ifdef _OBJ_WAVES_ON
    // Crests catch the light and troughs lie in shade.
    color.rgb *= 1.0 + 0.25 * ObjectWaves();
#endif
    return vec4(ApplyFog(color.rgb, v_world), color.a);
}
#endif
