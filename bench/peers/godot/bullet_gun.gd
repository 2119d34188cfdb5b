extends Spatial

# Fires shots_per_second bullets from the pool, each placed at this node's pose (the muzzle); it
# turns a little every frame, so that the bullets fly many ways.

const TURN_DEGREES = 7.0

var pool = null
var shots_per_second = 0.0
var owed = 0.0

func _process(delta):
	rotate_y(deg2rad(TURN_DEGREES))
	owed += shots_per_second * delta
	var muzzle = global_transform
	while owed >= 1.0:
		owed -= 1.0
		var bullet = pool.acquire()
		bullet.global_transform = muzzle
