extends Spatial

# The pool of bullets: every bullet it made stays its child; a free one is kept in the free list,
# not processing and hidden, until it is handed out again.

var bullet_script = preload("res://bullet.gd")
var idle_bullets = []
var made = 0

func acquire():
	var bullet
	if idle_bullets.empty():
		bullet = Spatial.new()
		bullet.set_script(bullet_script)
		bullet.pool = self
		add_child(bullet)
		made += 1
	else:
		bullet = idle_bullets.pop_back()
		bullet.set_process(true)
		bullet.visible = true
	bullet.age = 0.0
	return bullet

func release(bullet):
	bullet.set_process(false)
	bullet.visible = false
	idle_bullets.append(bullet)
