//! name Environment/Water
//! transparent
//! texture _MainTex
//! vector _MainTex_ST 1 1 0 0
//! vector _Color 1 1 1 1
//! float _Reflectivity 0.8
//! include lighting.inc
// A water surface: its colour and texture, fogged, reflecting by what it can find, the best first: what screen-space
// reflections find in the camera's opaque picture (from "_SSRSettings", "_SSRSettings2" and "_SSRNoiseTex" over
// "_CameraDepthTexture" and "_CameraOpaqueTexture"), then the planar reflection of a `CustomMirror` ("_MirrorTex", where
// it drew anything), then the water's reflection probes ("_RefProbeTex1" with its box, blended into "_RefProbeTex2" by
// "_RefProbeLerp" under "_REFPROBELERP_ON"), then nothing; "_Reflectivity" is how much of it shows. Drawn with the
// transparent things, once the camera's textures are made.
// Under "_OBJ_WAVES_ON" up to four ripples spread from where an object moved through it ("_ObjWaveCenter12WSS" and
// "_ObjWaveCenter34WSS", world x and z), each from its start in "_ObjWaveStartTime4". "_ObjWaveParams" holds one over a
// ripple's life, its greatest height, its rings a metre and that over its reach; a ripple runs "_ObjWavePhaseCount"
// rings, and flattens as it ages and spreads. They are globals, which a material does not hold.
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

uniform float _Reflectivity;
uniform mat4 _ViewProjection;
uniform vec4 _CameraForward;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraOpaqueTexture;
uniform vec4 _SSRSettings;
uniform vec4 _SSRSettings2;
uniform sampler2D _SSRNoiseTex;
uniform sampler2D _MirrorTex;
uniform highp sampler2DArray _RefProbeTex1;
uniform highp sampler2DArray _RefProbeTex2;
uniform vec4 _RefProbePosition1;
uniform vec4 _RefProbeBoxMin1;
uniform vec4 _RefProbeBoxMax1;
uniform vec4 _RefProbePosition2;
uniform vec4 _RefProbeBoxMin2;
uniform vec4 _RefProbeBoxMax2;
uniform float _RefProbeLerp;

vec2 ScreenOf(vec3 world) {
    vec4 clip = _ViewProjection * vec4(world, 1.0);
    return clip.xy / clip.w * 0.5 + 0.5;
}

// The reflected colour and how sure the march is of it (0: it found nothing).
vec4 ScreenSpaceReflection(vec3 start, vec3 direction) {
    int steps = int(_SSRSettings.y + 0.5);
    if (steps <= 0 || textureSize(_CameraDepthTexture, 0).x <= 1 || textureSize(_CameraOpaqueTexture, 0).x <= 1)
        return vec4(0.0);
    float noise = texture(_SSRNoiseTex, gl_FragCoord.xy / 64.0).r;
    float jitter = fract(noise + _SSRSettings2.z) * _SSRSettings2.x;
    float along = _SSRSettings.x / float(steps);
    float before = 0.0;
    for (int i = 1; i <= 64; ++i) {
        if (i > steps)
            break;
        float reach = (float(i) - jitter) * along;
        vec3 point = start + direction * reach;
        vec2 uv = ScreenOf(point);
        if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0))))
            return vec4(0.0);
        float depth = dot(point - _CameraPosition.xyz, _CameraForward.xyz);
        float scene = texture(_CameraDepthTexture, uv).r;
        if (depth > scene && depth - scene < along * 2.0) {
            // Halves the last step towards the surface that it went behind.
            float low = before, high = reach;
            int halvings = int(_SSRSettings.z + 0.5);
            for (int h = 0; h < 8; ++h) {
                if (h >= halvings)
                    break;
                float middle = (low + high) * 0.5;
                vec3 at = start + direction * middle;
                vec2 atUv = ScreenOf(at);
                if (dot(at - _CameraPosition.xyz, _CameraForward.xyz) > texture(_CameraDepthTexture, atUv).r)
                    high = middle;
                else
                    low = middle;
            }
            uv = ScreenOf(start + direction * high);
            // Fades towards the picture's edges, where what it would reflect lies outside.
            vec2 edge = clamp(min(uv, 1.0 - uv) * _SSRSettings.w, 0.0, 1.0);
            return vec4(texture(_CameraOpaqueTexture, uv).rgb, edge.x * edge.y);
        }
        before = reach;
    }
    return vec4(0.0);
}

// A probe's colour along `direction` from `world`, corrected for its box.
vec3 ProbeColor(highp sampler2DArray faces, vec3 world, vec3 direction, vec4 center, vec4 low, vec4 high) {
    vec3 toHigh = (high.xyz - world) / direction;
    vec3 toLow = (low.xyz - world) / direction;
    vec3 far = max(toHigh, toLow);
    float inside = min(min(far.x, far.y), far.z);
    if (inside > 0.0 && all(lessThan(low.xyz, high.xyz)))
        direction = world + direction * inside - center.xyz;
    return FaceColor(faces, normalize(direction));
}

vec4 Shade() {
    vec4 color = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw) * v_color * _Color;
#ifdef _OBJ_WAVES_ON
    // Crests catch the light and troughs lie in shade.
    color.rgb *= 1.0 + 0.25 * ObjectWaves();
#endif
    vec3 normal = normalize(gl_FrontFacing ? v_normal : -v_normal);
    vec3 view = normalize(v_world - _CameraPosition.xyz);
    vec3 direction = reflect(view, normal);

    // A probe that nobody set is the device's one-pixel stand-in, and a mirror that nobody set is white's one pixel.
    vec3 reflected = color.rgb;
    if (textureSize(_RefProbeTex1, 0).x > 1)
        reflected = ProbeColor(_RefProbeTex1, v_world, direction, _RefProbePosition1, _RefProbeBoxMin1,
                               _RefProbeBoxMax1);
#ifdef _REFPROBELERP_ON
    // The probe being faded in, over the one in force or, for the first probe, over the water's own colour.
    if (textureSize(_RefProbeTex2, 0).x > 1)
        reflected = mix(reflected,
                        ProbeColor(_RefProbeTex2, v_world, direction, _RefProbePosition2, _RefProbeBoxMin2,
                                   _RefProbeBoxMax2),
                        clamp(_RefProbeLerp, 0.0, 1.0));
#endif
    if (textureSize(_MirrorTex, 0).x > 1) {
        vec4 mirror = texture(_MirrorTex, ScreenOf(v_world));
        reflected = mix(reflected, mirror.rgb, mirror.a);
    }
    vec4 traced = ScreenSpaceReflection(v_world + normal * 0.02, direction);
    reflected = mix(reflected, traced.rgb, traced.a);

    float fresnel = pow(1.0 - max(dot(normal, -view), 0.0), 5.0);
    float amount = _Reflectivity * mix(0.7, 1.0, fresnel);
    return vec4(ApplyFog(mix(color.rgb, reflected, amount), v_world), color.a);
}
#endif
