#pragma once

// The names under which hot-update code knows the game's screen effects.

#include "render/lighting/blurs/blurs.h"
#include "render/lighting/post_processing/material_parameter.h"
#include "render/lighting/post_processing/open_eye.h"
#include "render/lighting/post_processing/post_screen_render.h"
#include "render/lighting/post_processing/quarv_post_process_data.h"
#include "render/lighting/post_processing/quarv_post_process_util.h"
#include "render/lighting/post_processing/sand_storm.h"
#include "render/lighting/post_processing/screen_transition.h"
#include "render/lighting/post_processing/velk_cam_blur.h"
#include "render/lighting/post_processing/water_wave_effect.h"

namespace velk::QuarvPostProcess {

using velk::Blurs;
using velk::MaterialParameter;
using velk::OpenEye;
using velk::PostScreenRender;
using velk::QuarvPostProcessData;
using velk::QuarvPostProcessDataLibrary;
using velk::QuarvPostProcessUtil;
using velk::SandStorm;
using velk::ScreenTransition;
using velk::VelkCamBlur;
using velk::WaterWaveEffect;

}  // namespace velk::QuarvPostProcess
