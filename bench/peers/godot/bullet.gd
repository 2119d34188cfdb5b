extends Spatial

# A pooled bullet: flies forward (-Z, Godot's forward) by its speed times the frame time, and
# goes back to its pool once older than its lifetime.

var pool = null
var speed = 20.0
var lifetime = 1.0
var age = 0.0

func _process(delta):
	translate(Vector3(0, 0, -speed * delta))
	age += delta
	if age > lifetime:
		pool.release(self)
