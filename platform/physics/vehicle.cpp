/*
 * Drives a ray-suspended car as a Bullet action that the dynamics world calls on its own ticks.
 * The public setters mostly store state; updateAction later turns the stored control into wheel
 * forces, lets btRaycastVehicle apply them, then limits the ground speed and rights the body. The
 * chassis belongs to World3D and is looked up by id, so driving stops while that body is disabled
 * or gone. The body's origin is its low centre of mass, not the box centre, so poses are shifted
 * by comDrop on the way in and out. The destructor still uses the world, which must therefore
 * outlive the car.
 */
#include "platform/physics/vehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/world3d_impl.h"

namespace kt::phys {
namespace {

// A non-finite value gives 0 rather than the nearer bound, so an infinite throttle reads as no
// throttle.
float clean(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.f; }

constexpr std::uint32_t kWheelHits = group::Static | group::Dynamic | group::Kinematic | group::Vehicle;
constexpr float kDecelBrake = 9.f;       // m/s^2 at full brake
constexpr float kDecelCoast = 1.5f;      // rolling to a stop without throttle
constexpr float kMaxLateralAccel = 12.f; // steering is narrowed at speed to stay below this
constexpr float kMinSteerDegrees = 8.f;
constexpr float kUprightRate = 25.f;     // rad/s^2 per unit of tilt sine
constexpr float kTiltDamping = 4.f;      // 1/s on roll and pitch spin while tilted
constexpr float kResetAfter = 1.f;       // seconds on side or roof before a reset

// Wheel rays see solid ground and other cars only: never zones, characters or the car itself.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btCollisionWorld& w, const btCollisionObject* self) : world_(w), self_(self) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    FilteredRayCallback cb(from, to, kWheelHits, self_);
    world_.rayTest(from, to, cb);
    // A null result tells btRaycastVehicle that this wheel hangs in the air.
    if (!cb.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
    if (!body || !body->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    // The vehicle multiplies this fraction by the ray length to find how far the suspension is
    // compressed.
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }

 private:
  btCollisionWorld& world_;
  const btCollisionObject* self_;
};

}  // namespace

struct Vehicle::Impl : btActionInterface {
  Impl(World3D& w, const VehicleDesc& d);
  ~Impl() override;
  void updateAction(btCollisionWorld*, btScalar dt) override;
  void debugDraw(btIDebugDraw*) override {}

  // Null when the body is destroyed or disabled; updateAction and speed() rely on this to do
  // nothing then.
  btRigidBody* chassis() const {
    Body3* b = world.impl().body(id);
    return b && b->enabled ? b->rigid : nullptr;
  }
  // Multiplied on the right of the body transform, this gives the world pose of the box centre.
  btTransform centreOffset() const { return btTransform(btQuaternion::getIdentity(), btVector3(0, comDrop, 0)); }
  void drive(btRigidBody& rb, float dt);
  void capSpeed(btRigidBody& rb, float dt);
  void keepUpright(btRigidBody& rb, float dt);
  void reset(btRigidBody& rb);

  World3D& world;
  VehicleDesc desc;
  float comDrop;  // box centre sits this far above the centre of mass, which keeps it low
  BodyId id;
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> car;
  VehicleControl ctl;
  float maxSpeed;
  bool isFrozen = false;
  float tiltTime = 0;
  int resets = 0;
};

Vehicle::Impl::Impl(World3D& w, const VehicleDesc& d) : world(w), desc(d) {
  Vec3 he = desc.halfExtents;
  // The comparisons are negated so that NaN fails them too, and the sum catches an infinite
  // component. One bad component replaces the whole size.
  if (!(he.x > 0.1f) || !(he.y > 0.05f) || !(he.z > 0.1f) || !std::isfinite(he.x + he.y + he.z))
    desc.halfExtents = he = VehicleDesc{}.halfExtents;
  if (!(desc.mass > 1) || !std::isfinite(desc.mass)) desc.mass = VehicleDesc{}.mass;
  if (!(desc.wheelRadius > 0.05f) || !std::isfinite(desc.wheelRadius)) desc.wheelRadius = VehicleDesc{}.wheelRadius;
  if (!(desc.suspensionRest > 0.02f) || !std::isfinite(desc.suspensionRest))
    desc.suspensionRest = VehicleDesc{}.suspensionRest;
  desc.acceleration = clean(desc.acceleration, 0.5f, 30.f);
  desc.maxSteerDegrees = clean(desc.maxSteerDegrees, 5.f, 45.f);
  maxSpeed = clean(desc.maxSpeed, 0.f, 60.f);
  // With the default half height 0.35 this is 0.28, so the box reaches just 0.07 below the centre
  // of mass.
  comDrop = he.y * 0.8f;

  BodyDesc bd;
  bd.shapes = {Shape3::box(he, {0, comDrop, 0})};
  Pose start = desc.pose;
  // The given pose is that of the box centre, so step back along the car's own up axis to reach
  // the body origin.
  start.position = start.position - start.rotation.normalized().rotate({0, comDrop, 0});
  bd.pose = start;
  bd.mass = desc.mass;
  bd.user = desc.user;
  bd.material.friction = 0.4f;
  bd.linearDamping = 0.02f;
  bd.angularDamping = 0.3f;
  bd.groupOverride = group::Vehicle;
  id = world.create(bd);
  btRigidBody* rb = world.impl().body(id)->rigid;
  // The wheels push the chassis with impulses, which do not wake a sleeping Bullet body, so it
  // must not fall asleep while parked.
  rb->setActivationState(DISABLE_DEACTIVATION);

  btDiscreteDynamicsWorld& bw = world.impl().world;
  raycaster = std::make_unique<WheelRaycaster>(bw, rb);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = 30.f;
  tuning.m_suspensionCompression = 2.5f;
  tuning.m_suspensionDamping = 3.5f;
  tuning.m_frictionSlip = 4.f;
  // Bullet takes the travel in centimetres: a rest length of 0.25 m becomes 25.
  tuning.m_maxSuspensionTravelCm = desc.suspensionRest * 100.f;
  // One wheel may carry up to four times the car's weight, 23544 N for 600 kg, which leaves room
  // for hard landings.
  tuning.m_maxSuspensionForce = desc.mass * 9.81f * 4.f;
  car = std::make_unique<btRaycastVehicle>(tuning, rb, raycaster.get());
  // Axis indices for right, up and forward: X, Y and Z, matching the +Z forward that the rest of
  // the code reads from column 2.
  car->setCoordinateSystem(0, 1, 2);
  float r = desc.wheelRadius;
  // The default car gets x 0.68, z 1.18 and y 0.105, measured from the centre of mass.
  float x = he.x * 0.85f, z = he.z - r * 1.2f, y = comDrop - he.y * 0.5f;
  const btVector3 down(0, -1, 0), axle(-1, 0, 0);
  // The order fixes the wheel numbers: the first two are the front pair, which drive() steers, and
  // +X is the left side.
  const btVector3 at[kWheels] = {{x, y, z}, {-x, y, z}, {x, y, -z}, {-x, y, -z}};
  for (int i = 0; i < kWheels; ++i) {
    btWheelInfo& wi = car->addWheel(at[i], down, axle, desc.suspensionRest, r, tuning, i < 2);
    wi.m_rollInfluence = 0.05f;  // small side-force lever: hard turns cannot roll the car
  }
  car->resetSuspension();
  // Gives wheel() usable poses before the first tick has run.
  for (int i = 0; i < kWheels; ++i) car->updateWheelTransform(i, false);
  bw.addAction(this);
}

Vehicle::Impl::~Impl() {
  // Unhook first, so that the world cannot call updateAction on a car being torn down.
  world.impl().world.removeAction(this);
  world.destroy(id);
}

void Vehicle::Impl::updateAction(btCollisionWorld*, btScalar dt) {
  btRigidBody* rb = chassis();
  if (!rb || isFrozen) return;
  // Forces must be set before updateVehicle consumes them, and the speed cap must follow it to see
  // the velocity the wheels produced.
  drive(*rb, dt);
  car->updateVehicle(dt);
  capSpeed(*rb, dt);
  keepUpright(*rb, dt);
}

void Vehicle::Impl::drive(btRigidBody& rb, float dt) {
  const btTransform& t = rb.getWorldTransform();
  btVector3 fwd = t.getBasis().getColumn(2);
  btVector3 vel = rb.getLinearVelocity();
  float v = vel.dot(fwd);
  // For 600 kg and a 0.02 s tick this is 3, so full braking at 9 m/s^2 asks 27 of each wheel.
  float wheelBrake = desc.mass * dt / kWheels;  // impulse per wheel per 1 m/s^2 of deceleration
  float engine = 0, brake = wheelBrake * kDecelCoast;
  // Reverse gets 40% of the top speed but at least 2 m/s, and no more than the top speed: 10 gives
  // 4, 3 gives 2, 1 gives 1.
  float reverseCap = std::min(maxSpeed, std::max(2.f, maxSpeed * 0.4f));
  // The first matching case wins. Throttle against the motion brakes until the car is within 0.5
  // m/s of rest, then drives the other way. Throttle at the cap lets it roll freely, and no
  // throttle leaves the coasting brake on.
  if (maxSpeed <= 0) {
    brake = wheelBrake * kDecelBrake * 2.f;
  } else if (ctl.throttle > 0 && v < -0.5f) {
    brake = wheelBrake * kDecelBrake * ctl.throttle;
  } else if (ctl.throttle < 0 && v > 0.5f) {
    brake = wheelBrake * kDecelBrake * -ctl.throttle;
  } else if (ctl.throttle > 0 && v < maxSpeed) {
    engine = desc.mass * desc.acceleration * ctl.throttle;
    brake = 0;
  } else if (ctl.throttle < 0 && -v < reverseCap) {
    engine = desc.mass * desc.acceleration * ctl.throttle * 0.6f;
    brake = 0;
  } else if (ctl.throttle != 0) {
    brake = 0;
  }
  // The brake pedal cuts the engine, and the stronger of the two brake demands is kept.
  if (ctl.brake > 0) brake = std::max(brake, wheelBrake * kDecelBrake * ctl.brake), engine = 0;

  // Narrow the steering at speed so a full turn never asks more grip than the tyres have.
  float speed = std::fabs(v);
  // Axle distance, which must match the z placement of the wheels in the constructor: 2.36 m by
  // default.
  float wheelBase = 2.f * (desc.halfExtents.z - desc.wheelRadius * 1.2f);
  float steerCap = desc.maxSteerDegrees * kDegToRad;
  // On a circle the sideways acceleration is speed squared times tan(angle) over the axle
  // distance; this solves for the angle. The default car at 10 m/s gets atan(0.283), about 16
  // degrees instead of 32. Below 1 m/s the division is skipped.
  if (speed > 1.f) steerCap = std::min(steerCap, std::atan(wheelBase * kMaxLateralAccel / (speed * speed)));
  steerCap = std::max(steerCap, kMinSteerDegrees * kDegToRad);
  // Steering right (+) turns toward -X when +Z is forward and +Y up.
  float steer = -ctl.steer * steerCap;
  for (int i = 0; i < kWheels; ++i) {
    car->applyEngineForce(engine / kWheels, i);
    car->setBrake(brake, i);
    if (i < 2) car->setSteeringValue(steer, i);
  }
}

// Hard cap of the ground speed, after the wheels pushed: the top speed is a promise, also downhill.
void Vehicle::Impl::capSpeed(btRigidBody& rb, float dt) {
  btVector3 vel = rb.getLinearVelocity();
  float v = vel.dot(rb.getWorldTransform().getBasis().getColumn(2));
  float reverseCap = std::min(maxSpeed, std::max(2.f, maxSpeed * 0.4f));
  float cap = v >= 0 ? maxSpeed : reverseCap;
  btVector3 up(0, 1, 0);
  // Just the horizontal part is limited, so falls and jumps keep their vertical speed.
  btVector3 flat = vel - up * vel.dot(up);
  float flatSpeed = flat.length();
  if (maxSpeed <= 0) {
    // Takes away a fifth of the ground speed per 0.02 s tick; the min stops a long tick from
    // reversing the motion.
    rb.setLinearVelocity(vel - flat * std::min(1.f, 10.f * dt));
    if (flatSpeed < 0.05f) rb.setLinearVelocity(up * vel.dot(up));
  } else if (flatSpeed > cap && flatSpeed > 1e-3f) {
    // At 12 m/s with a cap of 10 this removes a sixth of the flat velocity, leaving 10 in the same
    // direction.
    rb.setLinearVelocity(vel - flat * (1.f - cap / flatSpeed));
  }
}

void Vehicle::Impl::keepUpright(btRigidBody& rb, float dt) {
  btVector3 worldUp(0, 1, 0);
  btVector3 up = rb.getWorldTransform().getBasis().getColumn(1);
  float cosTilt = up.dot(worldUp);
  // Its length is the sine of the tilt and it points so that turning about it lifts the car's up
  // axis towards the world's.
  btVector3 axis = up.cross(worldUp);
  btVector3 w = rb.getAngularVelocity();
  if (cosTilt < 0.985f) {  // beyond ~10 degrees
    // Spin about the vertical is left out of the damping, so steering still turns a tilted car.
    btVector3 spin = w - worldUp * w.dot(worldUp);
    w -= spin * std::min(1.f, kTiltDamping * dt);
    w += axis * (kUprightRate * dt);
    rb.setAngularVelocity(w);
  }
  // 0.3 is a tilt of about 73 degrees. One tick below that clears the timer, so the time on the
  // side must be unbroken. Exactly upside down the righting axis has no length, and this timer is
  // what recovers the car.
  tiltTime = cosTilt < 0.3f ? tiltTime + dt : 0.f;
  if (tiltTime > kResetAfter) reset(rb);
}

void Vehicle::Impl::reset(btRigidBody& rb) {
  btTransform t = rb.getWorldTransform();
  btVector3 fwd = t.getBasis().getColumn(2);
  float yaw = std::atan2(fwd.x(), fwd.z());
  // With the nose straight up or down there is no heading to keep, so the car faces +Z.
  if (!std::isfinite(yaw) || btVector3(fwd.x(), 0, fwd.z()).length2() < 1e-6f) yaw = 0;
  // Lifted by 1 m so that the wheels have room to drop onto the ground.
  btTransform upright(btQuaternion(btVector3(0, 1, 0), yaw), t.getOrigin() + btVector3(0, 1.f, 0));
  rb.setWorldTransform(upright);
  // Without this, interpolated poses would still start from the old, tipped transform.
  rb.setInterpolationWorldTransform(upright);
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  car->resetSuspension();
  tiltTime = 0;
  ++resets;
}

Vehicle::Vehicle(World3D& world, const VehicleDesc& desc) : impl_(std::make_unique<Impl>(world, desc)) {}
Vehicle::~Vehicle() = default;

void Vehicle::setControl(VehicleControl c) {
  // The control is kept until the next call and is applied on each tick in between.
  impl_->ctl = {clean(c.throttle, -1, 1), clean(c.brake, 0, 1), clean(c.steer, -1, 1)};
}
VehicleControl Vehicle::control() const { return impl_->ctl; }

void Vehicle::setMaxSpeed(float v) {
  // A non-finite value is ignored and the old top speed stays.
  if (std::isfinite(v)) impl_->maxSpeed = std::clamp(v, 0.f, 60.f);
}
float Vehicle::maxSpeed() const { return impl_->maxSpeed; }

float Vehicle::speed() const {
  btRigidBody* rb = impl_->chassis();
  if (!rb) return 0;
  return rb->getLinearVelocity().dot(rb->getWorldTransform().getBasis().getColumn(2));
}

void Vehicle::freeze() {
  impl_->maxSpeed = 0;
  // Stops updateAction from driving or righting the car; the axis lock below holds it against
  // pushes from others.
  impl_->isFrozen = true;
  AxisLock none{false, false, false, false, false, false};
  impl_->world.setAxisLock(impl_->id, none);
  impl_->world.setLinearVelocity(impl_->id, {});
  impl_->world.setAngularVelocity(impl_->id, {});
}

void Vehicle::unfreeze() {
  impl_->isFrozen = false;
  impl_->world.setAxisLock(impl_->id, AxisLock{});
}

bool Vehicle::frozen() const { return impl_->isFrozen; }

void Vehicle::place(const Pose& p) {
  Pose origin = p;
  // Same shift from box centre to body origin as in the constructor.
  origin.position = p.position - p.rotation.normalized().rotate({0, impl_->comDrop, 0});
  impl_->world.setPose(impl_->id, origin);
  impl_->world.setLinearVelocity(impl_->id, {});
  impl_->world.setAngularVelocity(impl_->id, {});
  impl_->car->resetSuspension();
  // Moves the wheel poses along at once, so that wheel() does not report the old place until the
  // next tick.
  for (int i = 0; i < kWheels; ++i) impl_->car->updateWheelTransform(i, false);
  impl_->tiltTime = 0;
}

BodyId Vehicle::body() const { return impl_->id; }

Pose Vehicle::pose() const {
  // Asks for the record directly instead of chassis(), so a disabled car still reports its pose.
  Body3* b = impl_->world.impl().body(impl_->id);
  if (!b) return {};
  return fromBt(b->rigid->getWorldTransform() * impl_->centreOffset());
}

WheelPose Vehicle::wheel(int index) const {
  if (index < 0 || index >= kWheels) return {};
  const btWheelInfo& wi = impl_->car->getWheelInfo(index);
  return {fromBt(wi.m_worldTransform), wi.m_raycastInfo.m_isInContact};
}

int Vehicle::resets() const { return impl_->resets; }

}  // namespace kt::phys
