#include "src/scenes/prefabs/fixed_camera.h"

#include "engine/render/camera.h"
#include "engine/vehicle/sightline_fader.h"

namespace prefab {

eng::GameObject* fixedCamera(eng::GameObject* parent, const std::string& name, eng::Vec3 eye, eng::Vec3 lookAt,
                             bool under) {
  eng::GameObject* o = eng::GameObject::create(name, parent);
  o->transform().setPosition(eye);
  o->transform().setRotation(eng::Quat::lookRotation(lookAt - eye));
  auto* cam = o->addComponent<eng::Camera>();
  cam->fieldOfView = 55;
  cam->depth = under ? -1.0f : 1.0f;  // the follow camera draws at 0
  o->addComponent<eng::SightlineFader>();  // an arm swinging across fades, the machine stays in sight
  o->setActive(false);
  return o;
}

}  // namespace prefab
